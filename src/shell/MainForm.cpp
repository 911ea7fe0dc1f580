#include "shell/MainForm.h"

#include "platform/CommandLine.h"
#include "platform/Format.h"
#include "settings/Hotkeys.h"
#include "shell/CardPreview.h"

using namespace std::chrono_literals;

namespace {

constexpr auto TickInterval = 100ms;
constexpr auto HintInterval = 1000ms;

bool IsNativeMenuOpen()
{
    GUITHREADINFO thread{.cbSize = sizeof thread};
    return GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE);
}

} // namespace

TCountdownForm::TCountdownForm(TSingleInstance& instance)
    : TForm({.ClassName = L"Vendrel.Main"}), m_instance(instance), m_timer(TickInterval, [this] { TimerTick(); })
{
    SetText(Application().Title());
    OnCloseQuery = [] { return false; }; // Only the tray menu and the end of the session end the program.
    m_tools = std::make_unique<TDesktopTools>(*this, [this](const std::string& text) { ShowTrayBalloon(text); });
    m_tools->OnConfigChanged = [this] { m_config = LoadClockConfig(); };
    BuildTrayMenu();
    UpdateCountdown();
    m_trayIcon.OnClick = [this] { TrayIconClick(); };
    m_trayIcon.SetVisible(!IsPreviewRun());
    m_timer.SetEnabled(true);
}

LRESULT TCountdownForm::WndProc(const TMessage& message)
{
    if (message.Id == WM_HOTKEY && m_tools) {
        // A menu keeps the mouse to itself until its loop has ended, so the tool starts after that.
        if (IsNativeMenuOpen()) {
            EndMenu();
            PostMessageW(Handle(), message.Id, message.WParam, message.LParam);
        } else {
            m_tools->HandleToolHotkey(static_cast<int>(message.WParam));
        }
        return 0;
    }
    if (message.Id == WM_ENDSESSION && message.WParam && m_tools)
        EndWithSession();
    return TForm::WndProc(message);
}

void TCountdownForm::BuildTrayMenu()
{
    m_trayMenu.Add("设置…", [this] { m_tools->OpenSettings(); });
    m_trayMenu.AddSeparator();
    m_screenshotItem = &m_trayMenu.Add("", [this] { m_tools->TakeScreenshot(); });
    m_recordingItem = &m_trayMenu.Add("", [this] { m_tools->ToggleRecording(); });
    m_liveItem = &m_trayMenu.Add("", [this] { m_tools->ToggleLive(); });
    m_trayMenu.AddSeparator();
    m_trayMenu.Add("退出", [this] { QuitApplication(); });
    m_trayMenu.OnPopup = [this] { RefreshMenuCaptions(); };
}

void TCountdownForm::RefreshMenuCaptions()
{
    auto tools = m_tools->Config();
    try {
        tools = LoadToolsConfig();
    } catch (const EUserError&) {
        // The menu is the only way to exit, so it opens even then, with the keys that are in force.
    }
    m_screenshotItem->Caption = FormatHotkey("截屏", tools.ScreenshotHotkey);
    m_recordingItem->Caption = FormatHotkey("录屏", tools.RecordingHotkey);
    m_liveItem->Caption = FormatHotkey("桌面直播", tools.LiveHotkey);
}

void TCountdownForm::TrayIconClick()
{
    const auto now = TickCount();
    if (m_lastTrayClickTick && now - *m_lastTrayClickTick <= std::chrono::milliseconds{GetDoubleClickTime()})
        return;
    m_lastTrayClickTick = now;
    m_tools->OpenCaptureHub();
}

void TCountdownForm::ShowTrayBalloon(const std::string& text)
{
    m_trayIcon.ShowBalloon(Application().Title(), text);
}

void TCountdownForm::TimerTick()
{
    if (std::exchange(m_firstTick, false)) {
        // One balloon, since a second would hide the first.
        if (const auto problems = m_tools->StartupProblems() + m_tools->RegisterToolHotkeys(); !problems.empty())
            ShowTrayBalloon(problems);
        if (HasSwitch("library"))
            m_tools->OpenCaptureHub();
    }
    UpdateCountdown();
    m_tools->UpdateRecordingStatus();
    if (m_quitPending && !m_tools->IsRecording())
        QuitApplication();
    else if (m_instance.TakeOpenSettingsRequest())
        m_tools->OpenSettings();
}

void TCountdownForm::UpdateCountdown()
{
    const auto countdown = ComputeCountdown(m_config.Schedule, NowLocal());
    if (std::exchange(m_status, countdown.Status) == TWorkStatus::Working && countdown.Status == TWorkStatus::AfterWork)
        ShowTrayBalloon("今天辛苦了，下班时间到！");
    if (const auto now = TickCount(); now >= m_nextHintTick) {
        m_nextHintTick = now + HintInterval;
        m_trayIcon.SetHint(
            Format("{} {} · 单击打开 / 右键菜单", Application().Title(), FormatSeconds(countdown.RemainingSeconds)));
    }
}

void TCountdownForm::QuitApplication()
{
    m_instance.BeginExit(); // A launch from now on waits for our end, since we would no longer answer it.
    m_tools->RequestStop();
    m_quitPending = m_tools->IsRecording(); // The tick asks again once the file is finished.
    if (m_quitPending)
        return;
    m_timer.SetEnabled(false);
    m_trayIcon.SetVisible(false);
    Application().Terminate();
}

void TCountdownForm::EndWithSession()
{
    // Windows may end the process as soon as this message is answered, so the whole exit happens here. We never
    // return, because whatever is further up the stack may be using what is destroyed now.
    Application().OnException = [](const std::string&) {}; // A message box would hold the log-off up.
    m_instance.BeginExit();
    m_timer.SetEnabled(false);
    m_trayIcon.SetVisible(false);
    RunHandler(THandlerKind::Action, [this] { m_tools->RequestStop(); });
    while (m_tools->IsRecording()) {
        std::this_thread::sleep_for(10ms);
        RunHandler(THandlerKind::Action, [this] { m_tools->UpdateRecordingStatus(); });
    }
    m_tools.reset();
    ExitProcess(EXIT_SUCCESS);
}
