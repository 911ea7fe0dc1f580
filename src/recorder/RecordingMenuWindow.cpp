/*
 * Shows a menu as a window of its own, with submenus as further windows of the same class, linked
 * through m_parentMenu and m_childMenu. ShowItems collects the visible items, then sizes and
 * places the window; pointer and keys move m_hotIndex, and a hot item with items of its own opens
 * its submenu. Closing runs up to the root by CloseChain and down again by HideMenu. The root
 * alone watches for presses elsewhere and runs the timer. m_items points into the caller's items,
 * which must outlive the time the menu is shown.
 */
#include "recorder/RecordingMenuWindow.h"

#include "capture/SmoothDrawing.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "recorder/FrameGeometry.h"

using namespace std::chrono_literals;

namespace {

constexpr auto CloseCheckInterval = 40ms;

constexpr int ItemHeight = 27;
constexpr int SeparatorHeight = 7;
constexpr int Padding = 5;      // Around the items.
constexpr int ExtraHeight = 12; // Of the window, beyond its items.
constexpr int EdgeBand = 4;     // Where no item is hit or painted.
constexpr int TextIndent = 14;
constexpr int SeparatorIndent = 9;
constexpr int WindowCorner = 10;
constexpr int ItemCorner = 6;
constexpr int CaptionSize = 13;
constexpr int RightTextSize = 11;
constexpr int SubmenuWidth = 220;

constexpr TColor BackColor = Rgb(0xFAFAFA);
constexpr TColor BorderColor = Rgb(0xD9DFE6);
constexpr TColor HotColor = Rgb(0xE8EDF4);
constexpr TColor CaptionColor = Rgb(0x243143);
constexpr TColor DisabledColor = Rgb(0x9AA0A8);
constexpr TColor RightTextColor = Rgb(0x64748B);
constexpr TColor SeparatorColor = Rgb(0xE0E4E9);

bool IsAnyButtonDown()
{
    // The sign bit tells that the button is down at this moment, whichever program has the input.
    return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0 || GetAsyncKeyState(VK_MBUTTON) < 0;
}

std::string CaptionOf(const TMenuItem& item)
{
    // A checked item has its tick before the caption, a radio item at the right edge. The "&" that
    // marks an access key is not drawn.
    return (item.Checked && !item.RadioItem ? "✓ " : "") + ReplaceAll(item.Caption, "&", "");
}

std::string RightTextOf(const TMenuItem& item)
{
    // The right edge has room for one thing: the submenu arrow goes before the tick, and the tick
    // before the shortcut.
    if (!item.Items.empty())
        return "›";
    return item.Checked && item.RadioItem ? "✓" : ShortCutToText(item.ShortCut);
}

} // namespace

TRecordingMenuWindow::TRecordingMenuWindow(TForm& owner)
    : TForm({.StayOnTop = true, .AutoScale = false, .Owner = &owner, .ClassName = L"Vendrel.FrameMenu"}),
      m_owner(owner), m_closeTimer(CloseCheckInterval, [this] { CloseWhenLeft(); })
{
    ExcludeFromCapture();
    // A request to close hides the whole chain but is refused for the window itself, which is used
    // again by the next ShowItems.
    OnCloseQuery = [this] {
        CloseChain();
        return false;
    };
}

void TRecordingMenuWindow::ShowItems(const TMenuItem& parent, TPoint at, int width, int dpi)
{
    // An open submenu shows items of the old list, so it goes before that list is replaced. The
    // new dpi must be set before anything is scaled.
    CloseSubmenu();
    SetDpi(dpi);
    m_hotIndex = NoItem;
    m_scrolled = 0;
    m_items.clear();
    // Hidden items are left out here, so an index counts visible items and is no index into
    // parent.Items.
    for (const auto& item : parent.Items) {
        if (item.Visible)
            m_items.push_back(&item);
    }

    const TRect workArea = GetWorkAreaAtPoint(at);
    // Three items and a separator at 96 dpi give 12 + 3 * 27 + 7 = 100.
    const TSize size{Scale(width), Scale(ExtraHeight) + ItemsHeight()};
    TPoint corner = at;
    // At 96 dpi, with a work area that ends at 1920 and a parent from 1600 to 1800, a submenu at
    // 1795 of width 220 would be pushed back to 1700. That is left of 1790 and would cover the
    // parent, so it opens on the other side, at 1600 + 5 - 220 = 1385.
    if (m_parentMenu && Box(at, size).MovedInto(workArea).Left < m_parentMenu->Bounds().Right - Scale(2 * Padding))
        corner.X = std::max(workArea.Left, m_parentMenu->Bounds().Left + Scale(Padding) - size.Width); // No room right.
    const TForm& toolbar = RootOwner(); // Submenus too leave it in view.
    // A hidden toolbar gives an empty rectangle, as there is nothing to leave in view.
    SetPixelBounds(FrameMenuBounds(corner, size, toolbar.Visible() ? toolbar.Bounds() : TRect{}, workArea));
    SetRoundCorners(Scale(WindowCorner));
    SetStayOnTop(true); // Windows takes this away whenever the owner loses it.

    if (m_parentMenu) {
        // The root keeps the activation and with it the keys, which HandleKey passes down to the
        // submenu.
        ShowNoActivate();
    } else {
        // The press that opened the menu may still be held, and CloseWhenLeft must not take it for
        // a new one.
        m_buttonWasDown = IsAnyButtonDown();
        m_owner.SetHintsActive(false); // The hint of the button that opened the menu would cover its first items.
        OnPressInApplication = [this](HWND target) { PressedInApplication(target); };
        Show();
        BringToFront();
        m_closeTimer.SetEnabled(true);
    }
    m_shadow.ShowUnder(Handle(), dpi);
    Invalidate();
}

void TRecordingMenuWindow::HideMenu()
{
    CloseSubmenu();
    m_closeTimer.SetEnabled(false);
    OnPressInApplication = nullptr;
    // The caller may change or free its items once the menu is hidden, so no pointer to them is
    // kept.
    m_items.clear();
    m_hotIndex = NoItem;
    m_shadow.Hide();
    Hide();
    if (!m_parentMenu)
        m_owner.SetHintsActive(true);
}

void TRecordingMenuWindow::CloseChain()
{
    m_parentMenu ? m_parentMenu->CloseChain() : HideMenu();
}

LRESULT TRecordingMenuWindow::WndProc(const TMessage& message)
{
    // Windows sends this when a modal state begins, such as a dialog over the owner, and a menu
    // must not stay open above it.
    if (message.Id == WM_CANCELMODE)
        CloseChain();
    return TForm::WndProc(message);
}

void TRecordingMenuWindow::Paint(TCanvas& canvas)
{
    canvas.FillRect(ClientRect(), BackColor);
    canvas.RoundRect({0, 0, Width() - 1, Height() - 1}, Scale(WindowCorner), NoFill, TPen{BorderColor});
    for (int index = 0; index < ItemCount(); ++index) {
        // Rows that are scrolled out at the top or bottom are skipped.
        if (ItemTop(index + 1) >= Scale(EdgeBand) && ItemTop(index) <= Height() - Scale(EdgeBand))
            PaintItem(canvas, index);
    }
}

void TRecordingMenuWindow::MouseMove(const TMouseEvent& event)
{
    SetHotIndex(ItemAt(event.Position));
}

void TRecordingMenuWindow::MouseDown(const TMouseEvent& event)
{
    SetMouseCapture(false); // The submenu must see the pointer even while the button is held.
    const int index = ItemAt(event.Position);
    // A press on a separator, a disabled item or the margin leaves the menu open.
    if (event.Button != TMouseButton::Left || index == NoItem || !m_items[index]->Enabled)
        return;
    SetHotIndex(index);
    ChooseHotItem();
}

void TRecordingMenuWindow::HoverChanged()
{
    // When the pointer goes from the item into its submenu, the item must stay hot, or the submenu
    // would close under the pointer.
    if (!Hovered() && !(m_childMenu && m_childMenu->ChainContains(MousePosition())))
        SetHotIndex(NoItem);
}

bool TRecordingMenuWindow::DoMouseWheel(int delta)
{
    // The submenu stands beside its row, and scrolling would move that row away, so it closes
    // first.
    SetHotIndex(NoItem);
    // Twenty items at 96 dpi take 2 * 5 + 20 * 27 = 550; in a window 400 high the list can scroll
    // by 150. One notch of the wheel moves it by one item.
    const int farthest = std::max(0, Scale(2 * Padding) + ItemsHeight() - Height());
    m_scrolled = std::clamp(m_scrolled - MulDiv(delta, Scale(ItemHeight), WHEEL_DELTA), 0, farthest);
    Invalidate();
    return true;
}

void TRecordingMenuWindow::KeyDown(TKeyEvent& event)
{
    event.Handled = true;
    HandleKey(event.Key);
}

void TRecordingMenuWindow::HandleKey(int key)
{
    // The innermost open submenu gets the key.
    if (SubmenuVisible())
        return m_childMenu->HandleKey(key);
    switch (key) {
    case VK_RETURN:
        return ChooseHotItem();
    case VK_ESCAPE:
        return CloseChain();
    case VK_LEFT:
        return StepBack();
    case VK_UP:
        return MoveHotIndex(-1);
    case VK_DOWN:
        return MoveHotIndex(1);
    case VK_RIGHT:
        // Does nothing for an item without a submenu, hence the check after it.
        OpenSubmenu();
        if (SubmenuVisible())
            m_childMenu->SetHotIndex(0);
        return;
    }
}

int TRecordingMenuWindow::ItemTop(int index) const
{
    // The index may be ItemCount(), which gives the lower edge of the last row; callers use index
    // + 1 that way. Unscrolled at 96 dpi, the row after one item and one separator starts at 5 +
    // 27 + 7 = 39.
    int top = Scale(Padding) - m_scrolled;
    for (int before = 0; before < index; ++before)
        top += Scale(m_items[before]->IsSeparator() ? SeparatorHeight : ItemHeight);
    return top;
}

int TRecordingMenuWindow::ItemAt(TPoint point) const
{
    for (int index = 0; index < ItemCount(); ++index) {
        const TRect row{Scale(EdgeBand), ItemTop(index), Width() - Scale(EdgeBand), ItemTop(index + 1)};
        if (row.Contains(point) && !m_items[index]->IsSeparator())
            return index;
    }
    return NoItem;
}

void TRecordingMenuWindow::PaintItem(TCanvas& canvas, int index) const
{
    const TMenuItem& item = *m_items[index];
    const TRect row{0, ItemTop(index), Width(), ItemTop(index + 1)};
    if (item.IsSeparator()) {
        const int y = row.Top + Scale(SeparatorHeight / 2);
        return canvas.Line({Scale(SeparatorIndent), y}, {Width() - Scale(SeparatorIndent), y}, {SeparatorColor});
    }
    // The pointer can make a disabled item hot, but it is not highlighted, and OpenSubmenu and
    // ChooseHotItem turn it away.
    if (index == m_hotIndex && item.Enabled)
        canvas.RoundRect(row.Inflated(-Scale(Padding), 0), Scale(ItemCorner), HotColor, NoOutline);
    const TRect text = row.Inflated(-Scale(TextIndent), 0);
    DrawGdipText(canvas.Dc(), CaptionOf(item), text, Scale(CaptionSize), item.Enabled ? CaptionColor : DisabledColor,
                 "Microsoft YaHei", false);
    DrawGdipText(canvas.Dc(), RightTextOf(item), text, Scale(RightTextSize), RightTextColor, "Segoe UI", true);
}

void TRecordingMenuWindow::SetHotIndex(int index)
{
    // Moving the pointer within one row ends here, without a repaint or a submenu opened anew.
    if (std::exchange(m_hotIndex, index) == index)
        return;
    // Must come before OpenSubmenu, which does nothing while a submenu is visible.
    CloseSubmenu();
    Invalidate();
    OpenSubmenu();
}

void TRecordingMenuWindow::MoveHotIndex(int step)
{
    // Each item is tried at most once, so the hot item stays when none can be chosen, and an empty
    // menu never gets to the division.
    for (int tries = 0, index = m_hotIndex; tries < ItemCount(); ++tries) {
        // Twice the count keeps the sum from going negative: up from item 0 of 5 is (10 + 0 - 1) %
        // 5 = 4, the last one.
        index = (2 * ItemCount() + index + step) % ItemCount();
        if (m_items[index]->Enabled && !m_items[index]->IsSeparator())
            return SetHotIndex(index);
    }
}

void TRecordingMenuWindow::OpenSubmenu()
{
    if (m_hotIndex == NoItem || !m_items[m_hotIndex]->Enabled || m_items[m_hotIndex]->Items.empty() || SubmenuVisible())
        return;
    if (!m_childMenu) {
        // Without the cast, *this would match the copy constructor instead of the one that takes
        // an owner.
        m_childMenu = std::make_unique<TRecordingMenuWindow>(static_cast<TForm&>(*this));
        // Set before ShowItems, which decides by it on the side to open at and on whether to take
        // the activation.
        m_childMenu->m_parentMenu = this;
    }
    // Overlaps this menu a little, so that the pointer crosses no gap on its way over.
    const TPoint at{Bounds().Right - Scale(Padding), Bounds().Top + ItemTop(m_hotIndex) - Scale(EdgeBand)};
    m_childMenu->ShowItems(*m_items[m_hotIndex], at, SubmenuWidth, Dpi());
}

void TRecordingMenuWindow::CloseSubmenu()
{
    if (SubmenuVisible())
        m_childMenu->HideMenu();
}

void TRecordingMenuWindow::ChooseHotItem()
{
    if (m_hotIndex == NoItem || !m_items[m_hotIndex]->Enabled)
        return;
    // Refers to the caller's item, not to an element of m_items, so it outlasts the clearing done
    // by CloseChain.
    const TMenuItem& item = *m_items[m_hotIndex];
    if (!item.Items.empty())
        return OpenSubmenu();
    // Closed before the click is fired, so that the handler may open a dialog or this menu again.
    CloseChain();
    Fire(item.OnClick);
}

void TRecordingMenuWindow::StepBack()
{
    // The root has nothing to step back to and stays open.
    if (!m_parentMenu)
        return;
    HideMenu();
    m_parentMenu->SetFocus();
}

bool TRecordingMenuWindow::ChainContains(TPoint screenPoint) const
{
    // Looks from this menu downwards. A hidden menu keeps its old bounds, so visibility is asked
    // first.
    return Visible() && (Bounds().Contains(screenPoint) || (m_childMenu && m_childMenu->ChainContains(screenPoint)));
}

bool TRecordingMenuWindow::ChainHas(HWND window) const
{
    return window == Handle() || (m_childMenu && m_childMenu->ChainHas(window));
}

void TRecordingMenuWindow::PressedInApplication(HWND target)
{
    const TWinControl* control = Containing(target);
    // Three presses leave the menu open: one on a window of the chain, one on the owner's toggle
    // button, which is left to the button itself, and one on a window without a control of ours
    // while the pointer is over the chain.
    if (ChainHas(target) || (control == &m_owner && OverToggleButton()) || (!control && ChainContains(MousePosition())))
        return;
    CloseChain();
}

// Presses on other programs' windows never reach us, so they are looked for.
void TRecordingMenuWindow::CloseWhenLeft()
{
    const bool buttonDown = IsAnyButtonDown();
    // The exchange comes first, so that the state is updated at each tick. A button held since the
    // opening gives nothing; it has to be seen up once before a press counts as new.
    const bool newPress = !std::exchange(m_buttonWasDown, buttonDown) && buttonDown;
    HWND foreground = GetForegroundWindow();
    // Windows may report no foreground window while the activation changes, and that does not
    // count as leaving.
    if ((newPress && !ChainContains(MousePosition()) && !OverToggleButton()) ||
        (foreground && foreground != m_owner.Handle() && !ChainHas(foreground)))
        CloseChain();
}
