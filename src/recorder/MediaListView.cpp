#include "recorder/MediaListView.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "uikit/V16Icons.h"

namespace {

constexpr TColor HeaderFill = Rgb(0xF8F9FC);
constexpr TColor HeaderText = Rgb(0x778397);
constexpr TColor Separator = Rgb(0xEDF0F5);
constexpr V16::TLook DeleteButton{Rgb(0xF4F6FA), Rgb(0xDADEE8), Rgb(0xCA4145)};
constexpr TColor HotDeleteFill = Rgb(0xFFE6EA);

// Design lengths.
constexpr int RowHeight = 34, TextHeight = 12;
constexpr int CellLeftMargin = 10, CellRightMargin = 8;
constexpr int IconSide = 16, IconAdvance = 24;
constexpr int ButtonHeight = 23, ButtonLeftMargin = 6, ButtonRightMargin = 7, ButtonCorner = 5;

void DrawBottomLine(TCanvas& canvas, const TRect& rect)
{
    canvas.FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, Separator);
}

} // namespace

TMediaListView::TMediaListView(TWinControl& parent) : TV16ListView(parent)
{
    MarkWindow(L"VDL.MediaActionList");
    SetFontHeight(TextHeight);
    SetRowHeight(RowHeight);
    OnDrawRow = std::bind_front(&TMediaListView::DrawRow, this);
    OnRowText = [this](int row) { return FileNameOf(PathAt(row)); };
    OnCaptureLost = [this] { m_pendingDeletePath.clear(); };
}

void TMediaListView::SetRows(TMediaKind kind, std::vector<TRecordingEntry> rows, std::string_view selectPath)
{
    SetHotDeleteRow(-1);
    m_kind = kind;
    m_rows = std::move(rows);
    SetRowCount(static_cast<int>(m_rows.size()));
    if (!m_rows.empty())
        SetSelectedRow(std::max(0, IndexOf(selectPath)));
}

std::string TMediaListView::NeighbourOf(std::string_view path) const
{
    const int row = IndexOf(path);
    return PathAt(row + 1 < std::ssize(m_rows) ? row + 1 : row - 1);
}

void TMediaListView::PaintHeader(TCanvas& canvas, const TRect& strip) const
{
    constexpr int RightMargin = 5;
    canvas.FillRect(strip, HeaderFill);
    canvas.SetFont(Font());
    for (const auto& column : Columns()) {
        const TRect cell{column.Left + Scale(CellLeftMargin), strip.Top, column.Left + column.Width - RightMargin,
                         strip.Bottom};
        DrawControlText(canvas, column.Caption, cell, HeaderText);
    }
    DrawBottomLine(canvas, strip);
}

// The native list never sees a press on a delete button: it would start a drag loop that swallows the release.
LRESULT TMediaListView::WndProc(const TMessage& message)
{
    const bool pressed = !m_pendingDeletePath.empty();
    switch (message.Id) {
    case WM_LBUTTONDOWN:
        m_pendingDeletePath.clear();
        if (const int row = DeleteButtonAt(message.Point()); row >= 0) {
            PressDeleteButton(row);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (pressed) {
            ReleaseDeleteButton(message.Point());
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (DeleteButtonAt(message.Point()) < 0 && TickCount() >= m_suppressOpenUntil)
            Fire(OnOpen);
        return 0;
    case WM_MOUSEMOVE:
        SetHotDeleteRow(DeleteButtonAt(message.Point()));
        if (pressed)
            return 0;
        break;
    case WM_CONTEXTMENU:
        RequestMenu(message.Point());
        return 0;
    }
    return TV16ListView::WndProc(message);
}

void TMediaListView::KeyDown(TKeyEvent& event)
{
    event.Handled = event.Shift == TShiftState{} && (event.Key == VK_DELETE || event.Key == VK_RETURN);
    if (event.Handled)
        Fire(event.Key == VK_DELETE ? OnDelete : OnOpen);
}

void TMediaListView::HoverChanged()
{
    if (!Hovered())
        SetHotDeleteRow(-1);
}

std::string TMediaListView::PathAt(int row) const
{
    return row >= 0 && row < std::ssize(m_rows) ? m_rows[row].Path : std::string{};
}

int TMediaListView::IndexOf(std::string_view path) const
{
    const auto found = std::ranges::find_if(m_rows, [path](const auto& row) { return SameText(row.Path, path); });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

TRect TMediaListView::DeleteButtonIn(const TRect& rowRect) const
{
    const auto column = Columns().back();
    const int top = rowRect.Top + std::max(0, (rowRect.Height() - Scale(ButtonHeight)) / 2);
    return {column.Left + Scale(ButtonLeftMargin), top, column.Left + column.Width - Scale(ButtonRightMargin),
            top + Scale(ButtonHeight)};
}

int TMediaListView::DeleteButtonAt(TPoint point) const
{
    const int row = RowAt(point);
    return row >= 0 && DeleteButtonRect(row).Contains(point) ? row : -1;
}

void TMediaListView::PressDeleteButton(int row)
{
    if (GetForegroundWindow() == GetAncestor(Handle(), GA_ROOT)) {
        SetFocus();
        SetMouseCapture(true);
    }
    m_pendingDeletePath = PathAt(row);
    m_suppressOpenUntil = TickCount() + std::chrono::milliseconds{GetDoubleClickTime()};
    SetSelectedRow(row);
    Fire(OnChange);
}

void TMediaListView::ReleaseDeleteButton(TPoint point)
{
    const auto path = std::exchange(m_pendingDeletePath, {});
    SetMouseCapture(false);
    if (const int row = DeleteButtonAt(point); SameText(PathAt(row), path)) {
        SetSelectedRow(row);
        Fire(OnDelete);
    }
}

void TMediaListView::SetHotDeleteRow(int row)
{
    if (std::exchange(m_hotDeleteRow, row) == row)
        return;
    SetCursor(row >= 0 ? IDC_HAND : IDC_ARROW);
    Invalidate();
}

void TMediaListView::RequestMenu(TPoint screenPoint)
{
    if (const bool byKeyboard = screenPoint == TPoint{-1, -1}; byKeyboard) {
        screenPoint = ClientToScreen(RowRect(SelectedRow()).MovedInto(ClientRect()).Center());
    } else {
        SetSelectedRow(RowAt(ScreenToClient(screenPoint)));
        Fire(OnChange);
    }
    Fire(OnContextMenu, screenPoint);
}

void TMediaListView::DrawRow(TCanvas& canvas, int row, const TRect& rect, bool selected) const
{
    if (row >= std::ssize(m_rows)) // The native list can paint before it has been told the new count.
        return;
    canvas.FillRect(rect, selected ? V16::HoverFill : White);
    for (const auto& column : Columns()) {
        // "1920 × 1080" needs the margin too, and the delete button keeps its own distance.
        const int rightMargin = column.Field == TMediaField::PictureSize ? 0 : Scale(CellRightMargin);
        TRect cell{column.Left + Scale(CellLeftMargin), rect.Top, column.Left + column.Width - rightMargin,
                   rect.Bottom};
        if (column.Field == TMediaField::Name) {
            const int side = Scale(IconSide);
            DrawV16Icon(canvas, Box(cell.Left, rect.Top + (rect.Height() - side) / 2, side, side),
                        m_kind == TMediaKind::Video ? TV16Icon::Video : TV16Icon::Camera, V16::Accent);
            cell.Left += Scale(IconAdvance);
        }
        DrawControlText(canvas, MediaCellText(m_rows[row], column.Field), cell, V16::Text, DT_END_ELLIPSIS);
    }
    const TRect button = DeleteButtonIn(rect);
    canvas.SmoothRoundRect(button, Scale(ButtonCorner), row == m_hotDeleteRow ? HotDeleteFill : DeleteButton.Fill,
                           DeleteButton.Border);
    DrawControlText(canvas, "删除", button, DeleteButton.Text, DT_CENTER);
    DrawBottomLine(canvas, rect);
}
