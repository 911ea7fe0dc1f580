/*
 * Draws a drop-down list in the kit's style and takes over its mouse wheel. The constructor sets
 * heights and items, then subclasses the list window that belongs to the combo, so that wheel
 * messages to either window end in HandleWheel. That method passes the turn to the page while the
 * list is closed and moves the list's top row while it is open. ApplyItemHeights runs again when
 * the target DPI or the appearance changes, and ApplyBounds overrides the height a caller asks
 * for.
 */
#include "uikit/V16Combo.h"

#include "forms/Application.h"
#include "uikit/V16Style.h"

#include <commctrl.h>

namespace {

constexpr auto ListProperty = L"VDL.V16.ComboWheel";
constexpr UINT_PTR ListSubclassId = 1;
constexpr int ListItemHeight = 22;
constexpr int TextIndent = 7;
constexpr int ArrowRight = 12; // From the right edge to the arrow's tip.
constexpr TColor TextColor = Rgb(0x344154);
constexpr TColor ArrowColor = Rgb(0x647D97);

bool IsWheel(UINT id)
{
    return id == WM_MOUSEWHEEL || id == WM_MOUSEHWHEEL;
}

} // namespace

TV16Combo::TV16Combo(TWinControl& parent, std::vector<std::string> items) : TComboBox(parent, CBS_OWNERDRAWFIXED)
{
    MarkWindow(V16::StyleProperty);
    ApplyItemHeights();
    SetItems(std::move(items));
    SetItemIndex(0);
    if (COMBOBOXINFO info{.cbSize = sizeof info}; GetComboBoxInfo(Handle(), &info) && info.hwndList) {
        m_listWindow = info.hwndList;
        // The static window procedure is given no object, so the combo's pointer travels as a
        // window property. It is set before the subclass, so that the first wheel message already
        // finds it.
        SetPropW(m_listWindow, ListProperty, this);
        SetWindowSubclass(m_listWindow, ComboListWndProc, ListSubclassId, 0);
    }
}

TV16Combo::~TV16Combo()
{
    // Once the combo's window is gone its list handle can no longer be used, so there is nothing
    // to undo.
    if (Handle() && m_listWindow) {
        RemoveWindowSubclass(m_listWindow, ComboListWndProc, ListSubclassId);
        RemovePropW(m_listWindow, ListProperty);
    }
}

void TV16Combo::SetTargetDpi(int dpi)
{
    constexpr int LowestDpi = 48;
    // The target must be set first, because both calls below scale by it. A DPI of 0 becomes 48.
    m_targetDpi = std::max(dpi, LowestDpi);
    ApplyItemHeights();
    ApplyBounds(Bounds());
}

LRESULT TV16Combo::ComboListWndProc(HWND list, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    auto* combo = static_cast<TV16Combo*>(GetPropW(list, ListProperty));
    if (!combo || !IsWheel(id))
        return DefSubclassProc(list, id, wParam, lParam);
    RunHandler(THandlerKind::Action, [&] { combo->HandleWheel({id, wParam, lParam}); });
    // Not calling DefSubclassProc keeps the list box from also scrolling by itself.
    return 0;
}

LRESULT TV16Combo::WndProc(const TMessage& message)
{
    if (!IsWheel(message.Id))
        return TComboBox::WndProc(message);
    // The base class never sees the wheel, since a standard combo box would change its selection.
    HandleWheel(message);
    return 0;
}

void TV16Combo::Paint(TCanvas& canvas)
{
    const TRect client = ClientRect();
    DrawControlBody(canvas, *this, V16::InputRadius, White, Focused() ? V16::Accent : V16::InputBorder);
    DrawControlText(canvas, Text(), {Scale(TextIndent), 0, client.Right - Scale(22), client.Bottom},
                    Enabled() ? TextColor : V16::DisabledText, DT_END_ELLIPSIS);
    // A chevron with its tip in the middle, 6 by 3 design pixels.
    const int x = client.Right - Scale(ArrowRight), y = client.Bottom / 2;
    const int half = Scale(3), rise = Scale(2), drop = Scale(1);
    const TPen pen{ArrowColor, Scale(1)};
    const int end = pen.Width == 1 ? 1 : 0; // A thin pen leaves its last pixel out; a wide one has round caps.
    // With a thin pen at 100% the right leg aims at (x + 4, y - 3), one step further on the same
    // diagonal, so its last drawn pixel is (x + 3, y - 2), the mirror of the start.
    canvas.Polyline({{x - half, y - rise}, {x, y + drop}, {x + half + end, y - rise - end}}, pen);
}

void TV16Combo::DrawItem(const DRAWITEMSTRUCT& item)
{
    // An empty combo box sends item -1, which as an unsigned number is beyond any count.
    if ((item.itemState & ODS_COMBOBOXEDIT) || item.itemID >= Items().size())
        return Invalidate(); // The closed box is Paint's.
    const bool selected = item.itemState & ODS_SELECTED;
    const TRect rect = TRect::From(item.rcItem);
    TCanvas canvas{item.hDC};
    canvas.SetFont(Font());
    canvas.FillRect(rect, selected ? V16::SelectedFill : White);
    DrawControlText(canvas, Items()[item.itemID],
                    {rect.Left + Scale(TextIndent) - 1, rect.Top, rect.Right, rect.Bottom},
                    selected ? V16::SelectedText : TextColor, DT_END_ELLIPSIS);
}

void TV16Combo::Command(UINT code)
{
    // A part of a notch left from one opening must not count in the next.
    if (code == CBN_DROPDOWN || code == CBN_CLOSEUP)
        m_wheelRemainder = 0;
    if (code == CBN_DROPDOWN)
        WidenListForItems();
    Invalidate();
    TComboBox::Command(code);
}

void TV16Combo::ApplyBounds(const TRect& pixels)
{
    TComboBox::ApplyBounds(Box(pixels.TopLeft(), {pixels.Width(), ScaleToTarget(V16::InputHeight)}));
}

void TV16Combo::AppearanceChanged()
{
    TComboBox::AppearanceChanged();
    ApplyItemHeights();
}

void TV16Combo::ApplyItemHeights()
{
    // The window takes its height from the selection field, plus a frame whose size we learn by trying.
    constexpr int UsualFrame = 6;
    // Index -1 addresses the closed box's field; index 0 stands for all the rows, since they are
    // of fixed height.
    constexpr WPARAM SelectionField = -1;
    const int height = ScaleToTarget(V16::InputHeight);
    Send(CB_SETITEMHEIGHT, 0, ScaleToTarget(ListItemHeight));
    Send(CB_SETITEMHEIGHT, SelectionField, height - UsualFrame);
    // Example at 100%: the field is set to 25 for a height of 31. If the client area then measures
    // 33, the excess is 2 and the field becomes 23. A difference of 6 or more is not taken for the
    // frame and is left alone.
    if (const int excess = ClientRect().Height() - height; excess != 0 && std::abs(excess) < UsualFrame)
        Send(CB_SETITEMHEIGHT, SelectionField, height - UsualFrame - excess);
}

void TV16Combo::WidenListForItems()
{
    int widest = 0;
    for (const auto& item : Items())
        widest = std::max(widest, MeasureText(item, Font()).Width);
    Send(CB_SETDROPPEDWIDTH, std::max(Width(), widest + 2 * Scale(TextIndent)));
}

void TV16Combo::HandleWheel(const TMessage& message)
{
    if (!DroppedDown()) {
        m_wheelRemainder = 0;
        ForwardWheelToScrollBox(*this, message);
        return;
    }
    if (message.Id != WM_MOUSEWHEEL)
        return;
    // Small turns add up to whole notches of 120: three turns of 50 give one step and leave 30.
    // Division rounds toward zero, so turning back works alike.
    m_wheelRemainder += GET_WHEEL_DELTA_WPARAM(message.WParam);
    const int steps = m_wheelRemainder / WHEEL_DELTA;
    m_wheelRemainder %= WHEEL_DELTA;

    RECT list{};
    GetClientRect(m_listWindow, &list);
    const int visible = std::max<int>(1, list.bottom / std::max<int>(1, Send(CB_GETITEMHEIGHT, 0)));
    const UINT setting = WheelScrollLines();
    const int lines = setting == WHEEL_PAGESCROLL ? std::max(1, visible - 1) : std::min<UINT>(setting, ItemCount());
    // A positive step moves up: from top row 10, one notch of 3 lines leads to 7. With 20 items
    // and 8 visible the top row stops at 12, so that no empty room shows below the last item.
    const int top = static_cast<int>(Send(CB_GETTOPINDEX)) - steps * lines;
    SendMessageW(m_listWindow, LB_SETTOPINDEX, std::clamp(top, 0, std::max(0, ItemCount() - visible)), 0);
}
