// What a region frame does when one of its menu items, buttons or keys is used.
#include "recorder/RegionPicker.h"

#include "forms/Dialogs.h"
#include "platform/Format.h"
#include "platform/Screen.h"
#include "recorder/FrameToolbar.h"
#include "recorder/RecordOverlay.h"
#include "recorder/RecordingMenuWindow.h"
#include "settings/ActionShortcuts.h"

namespace {

// Turns keys, menu choices and toolbar presses into changes of the frame or into commands for its
// owner. RunFrameCommand closes the menu, drops what the state forbids, passes the action to
// FrameMenuCommand and saves the settings. Actions that carry a number go on to RunNumberedAction,
// which reads it from the distance to the first action of their range.
constexpr BYTE DimmedAlpha = 51;

// What faMoveLeft to faLower add to the edges.
constexpr TRect Nudges[] = {{-1, 0, -1, 0}, {1, 0, 1, 0},  {0, -1, 0, -1}, {0, 1, 0, 1},
                            {0, 0, 1, 0},   {0, 0, -1, 0}, {0, 0, 0, 1},   {0, 0, 0, -1}};

TRect Nudged(const TRect& rect, const TRect& by)
{
    return {rect.Left + by.Left, rect.Top + by.Top, rect.Right + by.Right, rect.Bottom + by.Bottom};
}

} // namespace

void TRegionPicker::CloseMenu()
{
    if (m_menuWindow->Visible())
        m_menuWindow->CloseChain();
}

void TRegionPicker::RunFrameCommand(TFrameAction action)
{
    CloseMenu();
    if (IsIdleOnly(action) && m_state != TState::Idle)
        return;
    if (action == faCustomSize)
        return AskForSize();
    FrameMenuCommand(action);
    SaveSettings();
}

void TRegionPicker::ShowMenu(TFrameMenu menu, TPoint at)
{
    if (m_screenshotMode)
        return;
    const TMenuItem replaced = std::move(m_menuItems); // An open menu shows these until it has the new ones.
    const TFrameMenuState state{m_kind, m_settings, m_state == TState::Idle, !m_liveUrl.empty()};
    m_shownMenu = menu;
    m_menuItems = BuildFrameMenu(menu, state, [this](TFrameAction action) { RunFrameCommand(action); });
    m_menuWindow->ShowItems(m_menuItems, at, FrameMenuWidth(menu), m_frameDpi);
}

void TRegionPicker::ShowToolbarMenu(TFrameMenu menu, TPoint at)
{
    // m_shownMenu keeps its value after the menu closes, so it counts only while the window is
    // visible.
    m_menuWindow->Visible() && m_shownMenu == menu ? CloseMenu() : ShowMenu(menu, at);
}

void TRegionPicker::FrameKeyDown(TKeyEvent& event)
{
    event.Handled = true;
    if (m_screenshotMode)
        return;
    // Escape must not end a run or close its frame, even where it is the cancel shortcut; without
    // an open menu it then does nothing.
    if (event.Key == VK_ESCAPE && (m_menuWindow->Visible() || Running()))
        return CloseMenu();
    if (MatchesActionShortcut(eaCancel, event.Key, event.Shift))
        return Cancel();
    const auto action = FrameActionForKey(event.Key, event.Shift);
    // RegionLocked leaves out the countdown: an idle-only key pressed then counts as handled, but
    // RunFrameCommand drops it. During a start or a run the key is passed on as unhandled.
    if (!action || (IsIdleOnly(*action) && RegionLocked()))
        event.Handled = false;
    else if (action == faReselect) // Also during the countdown, which it ends.
        FireFrameCommand(fcReselectRegion);
    else
        RunFrameCommand(*action);
}

void TRegionPicker::Cancel()
{
    // One press undoes one layer: first the menu, then drawing, and only then the frame, which a
    // run keeps open.
    if (m_menuWindow->Visible())
        CloseMenu();
    else if (m_overlay && m_overlay->IsDrawing())
        m_overlay->LeaveDrawing();
    else if (!Running())
        RequestClose();
}

void TRegionPicker::FrameMenuCommand(TFrameAction action)
{
    switch (action) {
    case faReselect:
        return FireFrameCommand(fcReselectRegion);
    case faCapture:
        return FireFrameCommand(fcCaptureRegion);
    case faOpenOutputFolder:
        return FireFrameCommand(fcOpenOutputFolder);
    case faOpenFileList:
        return FireFrameCommand(fcOpenFileList);
    case faCopyImage:
        return FireFrameCommand(fcCopyRegionImage);
    case faCopyLiveUrl:
        if (!m_liveUrl.empty())
            FireFrameCommand(fcCopyLiveUrl);
        return;
    case faClose:
        return RequestClose();
    case faDraw:
        return ToggleDrawing();
    case faFullScreen:
        return SetRegion(MonitorOfRect(Region()).Bounds);
    case faTopmost:
        m_settings.Topmost = !m_settings.Topmost;
        ApplyTopmost();
        return SetRegion(Region());
    case faHideWorkspace:
        m_settings.HideWorkspace = !m_settings.HideWorkspace;
        return;
    case faDimToolbar:
        m_toolbarDimmed = !m_toolbarDimmed;
        // Dimming is not among the saved settings and touches the toolbar alone; 51 of 255 is a
        // fifth.
        return m_toolbarDimmed ? m_toolbar->SetAlpha(DimmedAlpha) : ApplyToolbarOpacity();
    case faFreeRatio:
        // Zero frees later drags from a ratio; the region keeps its present shape.
        m_settings.Ratio = 0;
        return;
    case faRatio4x3:
    case faRatio16x9:
        m_settings.Ratio = RatioOf(action);
        return SetRegion(WithRatio(Region(), m_settings.Ratio));
    default:
        return RunNumberedAction(action);
    }
}

void TRegionPicker::RunNumberedAction(TFrameAction action)
{
    // The ranges are tested from the highest down, so faPreset, faDelay, faMoveLeft and faOpacity
    // must rise in that order without overlap. faOpacity + 80 sets 80; faMoveLeft + 5 picks {0, 0,
    // -1, 0}, which draws the right edge in by one pixel and leaves the others.
    if (action >= faOpacity) {
        m_settings.Opacity = action - faOpacity;
        // Otherwise the next faDimToolbar would undo a dimming that is no longer seen.
        m_toolbarDimmed = false;
        ApplyToolbarOpacity();
    } else if (action >= faMoveLeft) {
        SetRegion(Nudged(Region(), Nudges[action - faMoveLeft]));
    } else if (action >= faDelay) {
        m_settings.Delay = action - faDelay;
    } else {
        SetRegion(Box(Region().TopLeft(), RegionPresets.at(action - faPreset)));
    }
}

void TRegionPicker::AskForSize()
{
    const auto answer = AskText("区域尺寸", "宽 × 高", Format("{}x{}", Region().Width(), Region().Height()));
    if (!answer)
        return;
    const auto size = ParseRegionSize(*answer);
    if (!size)
        return ShowErrorMessage(
            Format("请输入不小于 {}x{} 的尺寸。", MinimumRegionSize.Width, MinimumRegionSize.Height));
    SetRegion(Box(Region().TopLeft(), *size));
    SaveSettings();
}

void TRegionPicker::ToggleDrawing()
{
    if (!m_overlay) {
        m_overlay = std::make_unique<TRecordOverlay>();
        // These three skip a missing overlay, so a new one has to catch up with the frame before
        // its first use.
        ApplyTopmost();
        LayoutToolbar();
        ApplyToolbarOpacity();
    }
    m_overlay->ToggleDrawing();
}
