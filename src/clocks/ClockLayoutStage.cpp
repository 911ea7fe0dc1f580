/*
 * Lets the user arrange clocks in a modal window that covers one monitor and shows its wallpaper.
 * The handlers change the copies in the session, and EditClockLayout commits them only when the
 * window closes with Ok. A left press picks a handle or a clock and records the starting geometry,
 * from which each mouse move computes the new one until release, lost capture or deletion ends the
 * drag. Painting, hit tests and the toolbar's place depend on the shown monitor and the selection,
 * so changes to either go on to LayoutToolbar.
 */
#include "clocks/ClockLayoutStage.h"

#include "clocks/AlphaWidgetRaster.h"
#include "clocks/ClockDraftDialog.h"
#include "clocks/DesktopWallpaperImage.h"
#include "clocks/WidgetManager.h"

using namespace std::chrono_literals;

namespace {

constexpr auto RepaintInterval = 200ms;
constexpr int HandleSide = 8;
constexpr TPen SelectionPen{V16::Accent};

const wchar_t* SizingCursor(TResizeHandle handle)
{
    // A zero on one axis means the middle of a side, so only the other axis is resized. At the
    // corners, equal signs lie on the falling diagonal: {-1, -1} and {1, 1} get the NWSE arrow,
    // {1, -1} and {-1, 1} the NESW one.
    if (handle.X == 0 || handle.Y == 0)
        return handle.X == 0 ? IDC_SIZENS : IDC_SIZEWE;
    return handle.X == handle.Y ? IDC_SIZENWSE : IDC_SIZENESW;
}

} // namespace

bool EditClockLayout(TForm& owner, TClockCollection& clocks, std::string_view id)
{
    TClockLayoutSession session{clocks};
    TClockInstance* selected = session.FindById(id);
    if (!selected || !selected->Enabled) {
        const auto first = std::ranges::find_if(session.Items(), &TClockInstance::Enabled);
        if (first == session.Items().end())
            return false;
        // The session keeps its items in a std::list, so this pointer stays valid when other
        // clocks are removed.
        selected = &*first;
    }
    if (std::make_unique<TClockLayoutStage>(owner, session, *selected, Monitors())->ShowModal() != TModalResult::Ok)
        return false;
    session.Commit();
    return true;
}

// Needs at least one monitor, or the clamp has no valid range. A clock stored for monitor 2 opens
// on monitor 1 when there are only two. The parameter is moved from, so the later initializers
// read m_monitors and rely on its being declared before them.
TClockLayoutStage::TClockLayoutStage(TForm& owner, TClockLayoutSession& session, TClockInstance& selected,
                                     std::vector<TMonitor> monitors)
    : TForm({.AutoScale = false, .Owner = &owner}), m_session(session), m_monitors(std::move(monitors)),
      m_monitor(std::clamp(selected.Monitor, 0, static_cast<int>(m_monitors.size()) - 1)), m_selected(&selected),
      m_stageBox(Add<TPaintBox>({})), m_toolbar(Add<TClockLayoutToolbar>({}, m_monitors)),
      m_repaintTimer(RepaintInterval, [this] { InvalidateClocks(); })
{
    SetName("ClockLayoutStage");
    SetText("调整时钟桌面布局");
    SetColor(Black);
    KeyPreview = true;

    m_stageBox.SetName("ClockLayoutCanvas");
    m_stageBox.SetAlign(TAlign::Client);
    m_stageBox.OnPaint = [this](TCanvas& canvas) { PaintStage(canvas); };
    m_stageBox.OnMouseDown = [this](const TMouseEvent& event) { PressButton(event); };
    m_stageBox.OnMouseMove = [this](const TMouseEvent& event) {
        m_drag ? DragTo(event.Position) : UpdateCursor(event.Position);
    };
    m_stageBox.OnMouseUp = [this](const TMouseEvent& event) { ReleaseButton(event); };
    m_stageBox.OnCaptureLost = [this] { EndDrag(); };
    m_stageBox.OnContextMenu = [this](TPoint screenPoint) { ShowClockMenu(screenPoint); };
    m_toolbar.MonitorChoice.OnChange = [this] { SelectMonitor(m_toolbar.MonitorChoice.ItemIndex()); };

    // The clamped index has to be stored, or IsOnStage would turn the selected clock away.
    // SelectMonitor then gets the index already in m_monitor, so it transfers nothing and just
    // builds the backdrop and sizes the window.
    selected.Monitor = m_monitor;
    PlaceOnMonitor(selected, GeometryOf(selected).Position, ShownMonitor());
    SelectMonitor(m_monitor);
    m_repaintTimer.SetEnabled(true);
}

void TClockLayoutStage::KeyDown(TKeyEvent& event)
{
    // While the monitor list is dropped down, Delete must not remove the clock.
    if (event.Key == VK_DELETE && !m_toolbar.MonitorChoice.DroppedDown()) {
        event.Handled = true;
        return DeleteSelected();
    }
    HandleEditorKey(*this, event, [this] { EndModal(TModalResult::Ok); });
}

TRect TClockLayoutStage::HandleRect(TResizeHandle handle) const
{
    // Below 100 % scaling the handles keep 8 pixels, so that they can still be hit.
    const int side = std::max(Scale(HandleSide), HandleSide);
    return Box(HandleCenter(StageRect(*m_selected), handle) - TPoint{side / 2, side / 2}, {side, side});
}

std::optional<TResizeHandle> TClockLayoutStage::HitHandle(TPoint point) const
{
    for (const auto handle : ResizeHandles) {
        if (m_selected && HandleRect(handle).Contains(point))
            return handle;
    }
    return std::nullopt;
}

TClockInstance* TClockLayoutStage::HitClock(TPoint point)
{
    TClockInstance* topmost = nullptr;
    // The search goes on after a hit, because PaintStage draws in the same order and a later clock
    // covers an earlier one.
    for (auto& clock : m_session.Items()) {
        if (IsOnStage(clock) && StageRect(clock).Contains(point))
            topmost = &clock;
    }
    return topmost;
}

void TClockLayoutStage::SelectMonitor(int index)
{
    // Must run before m_monitor changes, since ShownMonitor still has to name the monitor that the
    // clock leaves.
    if (m_selected && index != m_monitor)
        TransferToMonitor(*m_selected, ShownMonitor(), m_monitors.at(index), index);
    m_monitor = index;
    m_toolbar.MonitorChoice.SetItemIndex(index);

    const TRect& bounds = ShownMonitor().Bounds;
    TRect virtualBounds;
    for (const TMonitor& monitor : m_monitors)
        virtualBounds = virtualBounds.Union(monitor.Bounds);
    m_backdrop = TBitmap{bounds.Size()};
    TCanvas canvas{m_backdrop};
    TDesktopWallpaperImage::Load(bounds).Draw(canvas, bounds, virtualBounds);

    // The DPI and bounds come before LayoutToolbar, which works out the bar's place from the
    // scaled measures and the stage's size.
    SetDpi(ShownMonitor().Dpi);
    SetPixelBounds(bounds);
    LayoutToolbar();
    Invalidate();
}

void TClockLayoutStage::Select(TClockInstance* clock)
{
    InvalidateClocks();
    m_selected = clock;
    LayoutToolbar();
}

void TClockLayoutStage::LayoutToolbar()
{
    m_toolbar.Place(m_selected ? std::optional{StageRect(*m_selected)} : std::nullopt);
    m_toolbar.ShowScale(m_selected ? std::optional{m_selected->Scale} : std::nullopt);
}

void TClockLayoutStage::PaintStage(TCanvas& canvas)
{
    const TRect needed = canvas.ClipRect();
    canvas.Draw(needed.TopLeft(), m_backdrop, needed);
    const auto now = NowUtc();
    for (const auto& clock : m_session.Items()) {
        const TRect rect = StageRect(clock);
        if (!IsOnStage(clock) || rect.Intersection(needed).IsEmpty())
            continue;
        RunHandler(THandlerKind::Recurring, [&] { // One clock with an unknown zone must not blank the stage.
            TAlphaWidgetRaster raster{rect.Size()};
            raster.Render(clock, now);
            raster.Draw(canvas, rect, clock.Opacity);
        });
    }
    if (!m_selected)
        return;
    // Drawn after the clocks, so that the frame and handles stay visible where another clock
    // overlaps the selected one.
    canvas.Rectangle(StageRect(*m_selected), NoFill, SelectionPen);
    for (const auto handle : ResizeHandles)
        canvas.Rectangle(HandleRect(handle), White, SelectionPen);
}

void TClockLayoutStage::InvalidateClock(const TClockInstance& clock)
{
    // The margin takes in the handles, half of which stick out of the clock: 4 pixels of 8 at 100
    // %.
    m_stageBox.Invalidate(StageRect(clock).Inflated(Scale(HandleSide)));
}

void TClockLayoutStage::InvalidateClocks()
{
    for (const auto& clock : m_session.Items()) {
        if (IsOnStage(clock))
            InvalidateClock(clock);
    }
}

void TClockLayoutStage::PressButton(const TMouseEvent& event)
{
    if (m_drag || event.Button == TMouseButton::Middle)
        return;
    const bool left = event.Button == TMouseButton::Left;
    // Only the left button grabs handles. A right press selects what lies under it, so the context
    // menu acts on that clock, and a press on empty ground clears the selection.
    const auto handle = left ? HitHandle(event.Position) : std::nullopt;
    if (!handle)
        Select(HitClock(event.Position));
    if (left && m_selected) {
        m_drag = TDrag{handle, GeometryOf(*m_selected), event.Position};
        m_toolbar.Hide();
    }
}

void TClockLayoutStage::ReleaseButton(const TMouseEvent& event)
{
    if (!m_drag || event.Button != TMouseButton::Left)
        return;
    // Takes in any movement since the last move event before the drag ends.
    DragTo(event.Position);
    EndDrag();
    UpdateCursor(event.Position);
}

void TClockLayoutStage::DragTo(TPoint point)
{
    // Measured from the press, not from the previous event, so an earlier stop at the work area's
    // edge leaves no error behind. A clock that began at x = 100 and is dragged from 300 to 340
    // aims at 140, whatever came between.
    const TPoint dragged = point - m_drag->StartPoint;
    const auto geometry =
        m_drag->Handle ? ResizeGeometry(m_drag->Start, m_selected->Template, *m_drag->Handle, dragged, ShownMonitor())
                       : TClockGeometry{m_drag->Start.Position + dragged, m_drag->Start.Scale};
    // Invalidated before and after the change, to repaint both the place it leaves and the one it
    // takes.
    InvalidateClock(*m_selected);
    m_selected->Scale = geometry.Scale;
    PlaceOnMonitor(*m_selected, geometry.Position, ShownMonitor());
    InvalidateClock(*m_selected);
    m_toolbar.ShowScale(geometry.Scale);
}

void TClockLayoutStage::EndDrag()
{
    // Cleared before the capture is released, so that a capture-lost event raised by that finds no
    // drag. DeleteSelected calls this too, when there may have been none.
    m_drag.reset();
    m_stageBox.SetMouseCapture(false);
    LayoutToolbar();
    m_toolbar.Show();
}

void TClockLayoutStage::UpdateCursor(TPoint point)
{
    const auto handle = HitHandle(point);
    m_stageBox.SetCursor(handle ? SizingCursor(*handle) : HitClock(point) ? IDC_SIZEALL : IDC_ARROW);
}

void TClockLayoutStage::ShowClockMenu(TPoint screenPoint)
{
    if (!m_selected || m_drag || m_toolbar.Bounds().Contains(ScreenToClient(screenPoint)))
        return;
    TPopupMenu menu;
    // The switches write straight into the selected copy, so cancelling the editor drops them as
    // well.
    const auto addSwitch = [&menu](const char* caption, bool& value) {
        menu.Add(caption, [&value] { value = !value; }).Checked = value;
    };
    menu.Add("配置此时钟", [this] { ConfigureSelected(); });
    addSwitch("锁定位置", m_selected->Locked);
    addSwitch("鼠标穿透", m_selected->Through);
    menu.Add("删除", [this] { DeleteSelected(); });
    AddMonitorSubmenu(menu, m_monitors, m_monitor, [this](int monitor) { SelectMonitor(monitor); });
    menu.Popup(screenPoint, Handle());
}

void TClockLayoutStage::ConfigureSelected()
{
    TClockInstance& clock = *m_selected;
    if (!TClockDraftDialog::Execute(*this, clock, m_session.Source().GetTemplate(clock.Template).Name))
        return;
    // The dialog may have changed the clock, so it is fitted into the work area again.
    if (clock.Enabled)
        PlaceOnMonitor(clock, GeometryOf(clock).Position, ShownMonitor());
    Select(clock.Enabled ? &clock : nullptr);
    // A clock that was just disabled is no longer on the stage and InvalidateClocks skips it, so
    // only a full repaint clears its old picture.
    Invalidate();
}

void TClockLayoutStage::DeleteSelected()
{
    if (!m_selected)
        return;
    // Comes first because the rectangle is read from the clock. The exchange then empties
    // m_selected before the clock goes, and EndDrag stops a drag that would still use it.
    InvalidateClock(*m_selected);
    m_session.Remove(*std::exchange(m_selected, nullptr));
    EndDrag();
}
