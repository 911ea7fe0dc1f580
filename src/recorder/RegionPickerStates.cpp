// A region frame's way from idle through the countdown to running, and how each state looks.
#include "recorder/RegionPicker.h"

#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "recorder/FrameToolbar.h"

namespace {

constexpr TColor IdleColor = Rgb(0x47749E);
constexpr TColor RecordingColor = Rgb(0xE64C50);
constexpr TColor PausedColor = Rgb(0xE4A43B);
constexpr TColor LiveColor = Rgb(0xAFDC98);

} // namespace

// One entry point serves every state: while running it sends a stop (live) or a pause toggle,
// during the countdown or while starting it does nothing, and only from idle does it begin. A
// delay of zero or less skips the countdown.
void TRegionPicker::StartWithDelay()
{
    CloseMenu();
    if (Running())
        return FireFrameCommand(IsLive() ? fcStop : fcPauseResume);
    if (m_state != TState::Idle)
        return;
    if (m_settings.Delay <= 0)
        return StartNow();
    m_countdownDeadline = TickCount() + std::chrono::seconds{m_settings.Delay};
    SetState(TState::CountingDown);
}

void TRegionPicker::SetRunning(const TRunStatus& status)
{
    // Read before SetState changes the state, so that the first call of a run can be told from
    // later status updates; only the first applies the region again and brings up the toolbar in
    // front.
    const bool wasRunning = Running();
    m_status = status;
    m_grip->Hide();
    SetState(TState::Running);
    if (!wasRunning)
        SetRegion(Region());
    if (!Visible())
        TForm::ShowNoActivate();
    if (m_toolbarDimmed)
        return;
    if (!wasRunning && !m_screenshotMode) // A screenshot's selector keeps the keys.
        ActivateToolbar();
    if (!m_toolbar->Visible())
        m_toolbar->ShowNoActivate();
}

void TRegionPicker::ResetToIdle()
{
    // The old status and address go first, because SetState passes both on to the toolbar through
    // ShowState.
    m_status = {};
    m_liveUrl.clear();
    m_toolbarDimmed = false;
    SetState(TState::Idle);
    SetRegion(Region());
    if (m_screenshotMode)
        return ShowNoActivate();
    Show();
    m_grip->Show();
    ActivateToolbar();
}

void TRegionPicker::SetLiveUrl(std::string_view url)
{
    m_liveUrl = IsLive() ? Trim(url) : "";
    ShowState();
}

void TRegionPicker::ActivateToolbar()
{
    m_toolbar->Show();
    m_toolbar->BringToFront();
}

void TRegionPicker::SetState(TState state)
{
    m_state = state;
    // The timer runs in the countdown only, so each way out of that state stops it.
    m_countdownTimer.SetEnabled(state == TState::CountingDown);
    ShowState();
}

void TRegionPicker::ShowState()
{
    const std::string caption = StartCaption();
    // Must be compared before ShowState replaces the toolbar's caption. The sizes are byte counts:
    // from "10 秒" to "9 秒" the toolbar is laid out again, from "9 秒" to "8 秒" it is not.
    const bool captionResized = caption.size() != m_toolbar->StartCaption().size();
    m_toolbar->ShowState({.StartCaption = caption,
                          .Running = Running(),
                          .StartEnabled = m_status.StopEnabled && m_state != TState::CountingDown,
                          .PauseEnabled = m_status.PauseEnabled,
                          .RegionEditable = !RegionLocked(),
                          .HasLiveUrl = !m_liveUrl.empty(),
                          .Status = m_status.Text});
    if (captionResized)
        LayoutToolbar();
    SetColor(BorderColor());
}

std::string TRegionPicker::StartCaption() const
{
    if (m_state == TState::CountingDown) {
        // Rounded up, so 2.1 seconds left reads as 3. A tick that comes at or after the deadline
        // would give zero or less, hence the floor of 1.
        const auto left = std::chrono::ceil<std::chrono::seconds>(m_countdownDeadline - TickCount());
        return Format("{} 秒", std::max<int64_t>(1, left.count()));
    }
    if (!Running())
        return IsLive() ? "开始推流" : "REC";
    if (IsLive())
        return "停止直播";
    // The button shows what follows the last space of the status text: a text ending in " 00:12"
    // gives "00:12". Text without a space gives the plain stop caption.
    const size_t blank = m_status.Text.rfind(' ');
    return blank == std::string::npos ? "停止" : m_status.Text.substr(blank + 1);
}

TColor TRegionPicker::BorderColor() const
{
    if (!Running())
        return IdleColor;
    if (IsLive())
        return LiveColor;
    return m_status.Paused ? PausedColor : RecordingColor;
}

void TRegionPicker::CountdownTick()
{
    TickCount() < m_countdownDeadline ? ShowState() : StartNow();
}

void TRegionPicker::StartNow()
{
    // Leaving idle or the countdown comes first: it stops the timer, and a StartWithDelay called
    // from one of the handlers below returns without a second start.
    SetState(TState::Starting);
    SaveSettings();
    if (m_settings.HideWorkspace)
        FireFrameCommand(fcHideWorkspace);
    Fire(OnStartRequest, Region());
}

void TRegionPicker::StopCountdown()
{
    if (m_state == TState::CountingDown)
        SetState(TState::Idle);
}

void TRegionPicker::RequestClose()
{
    CloseMenu();
    // The countdown ends before anything is fired, so it cannot start a recording while the close
    // is being handled. A running frame is only told to stop; it does not close here.
    StopCountdown();
    if (Running())
        FireFrameCommand(fcStop);
    else if (OnCloseRequest)
        Fire(OnCloseRequest);
    else
        CloseFrame();
}

void TRegionPicker::FireFrameCommand(TFrameCommand command)
{
    CloseMenu();
    Fire(OnFrameCommand, command);
}
