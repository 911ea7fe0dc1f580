/*
 * Connects the tools to each other, to the hot keys and to the shared services. Tools report
 * through callbacks set in the Wire methods, and share m_context, whose Closing and Busy flags
 * hold back new work. A hot key passes through HandleToolHotkey to RunToolAction, and a saved
 * setting through ReloadToolsConfig to the keys and the main form. On exit RequestStop comes
 * first, and the destructor then takes the rest down in order.
 */
#include "shell/DesktopTools.h"

#include "platform/CommandLine.h"
#include "platform/Screen.h"
#include "recorder/RecordingLibrary.h"
#include "settings/SessionFolders.h"
#include "shell/DesktopServices.h"

TDesktopTools::TDesktopTools(TForm& owner, std::function<void(const std::string&)> onNotify)
    : m_context{.OnNotify = std::move(onNotify)}, m_hotkeys(owner.Handle())
{
    WireSettings();
    WireScreenshots();
    WireFrames();
    WireLive();
    // A preview run goes no further, so the constructor does not create the desktop services for
    // it.
    if (HasSwitch("preview"))
        return;
    RemoveOrphanedSessionFolders(); // Such as the copy of a screenshot that a killed run was reading.
    if (auto& widgets = GetDesktopServices().Widgets)
        widgets->OnConfigureClock = [this](const auto& id) { m_settings.ConfigureClock(id); };
}

std::string TDesktopTools::StartupProblems() const
{
    std::string text;
    // Asking for the problems would create the services, which a preview run must do without.
    if (!HasSwitch("preview")) {
        for (const auto& problem : GetDesktopServices().Problems)
            text += problem + "\r\n";
    }
    return text;
}

// The order matters: Closing and the unregistered keys stop new actions, then the live session and
// the windows go, and the services they use are freed last.
TDesktopTools::~TDesktopTools()
{
    m_context.Closing = true;
    m_hotkeys.Unregister();
    m_live.StopLiveSession();
    m_settings.Destroy();
    Application().DestroyOwnedForms(); // They call back into the tools and use the services.
    FreeDesktopServices();
}

// While the keys are suspended this unregisters them and reports no failure, so it can be called
// at such a time without switching them back on.
std::string TDesktopTools::RegisterToolHotkeys()
{
    if (!m_hotkeysSuspended)
        return m_hotkeys.Register(m_context.Config);
    m_hotkeys.Unregister();
    return {};
}

void TDesktopTools::HandleToolHotkey(int id)
{
    if (m_context.Busy || m_context.Closing || m_hotkeysSuspended)
        return;
    // The key's meaning depends on what is running at the moment, and there may be no action for
    // it.
    if (const auto action = m_hotkeys.ActionFor(id, IsRecording(), m_live.IsActive()))
        RunToolAction(*action);
}

void TDesktopTools::TakeScreenshot()
{
    m_screenshots.TakeScreenshot();
}

void TDesktopTools::ToggleRecording()
{
    m_recording.ToggleRecording();
}

void TDesktopTools::ToggleLive()
{
    m_live.ToggleLive();
}

void TDesktopTools::OpenCaptureHub()
{
    m_settings.OpenCaptureHub();
}

void TDesktopTools::OpenSettings()
{
    m_settings.OpenSettings();
}

void TDesktopTools::UpdateRecordingStatus()
{
    m_recording.UpdateRecordingStatus();
    m_ocr.PollOcr();
    m_live.PollLive();
}

// Closing is set before the frames are touched, as it keeps the frame hosts from showing or
// resetting a frame during the exit.
void TDesktopTools::RequestStop()
{
    m_context.Closing = true;
    for (TFrameHost* host : FrameHosts())
        host->CloseFrame();
    m_recording.Stop();
    m_live.StopLiveSession();
}

bool TDesktopTools::IsRecording() const
{
    return m_recording.IsActive();
}

void TDesktopTools::WireSettings()
{
    m_settings.OnSaved = [this] { ReloadToolsConfig(); };
    m_settings.OnHotkeyCaptureChanged = [this](bool capturing) { SetHotkeysSuspended(capturing); };
}

void TDesktopTools::WireScreenshots()
{
    m_screenshots.OnRecognizeText = [this](const TBitmap& bitmap) { m_ocr.StartOcr(bitmap); };
    m_screenshots.OnScreenshotStored = [this](const std::string& path, TSize size) {
        TRecordingLibrary{}.AddOrUpdate(path, 0, size.Width, size.Height);
        // Comes after the library entry is written, so that a refresh can find the new file.
        m_settings.MediaChanged();
    };
}

void TDesktopTools::WireFrames()
{
    for (TFrameHost* host : FrameHosts()) {
        host->OnCaptureRegion = [this](const TRect& region) { m_screenshots.CaptureRegion(region); };
        host->OnCopyRegionImage = [this](const TRect& region) { m_screenshots.CopyRegionImage(region); };
        host->OnOpenFileList = [this] { OpenCaptureHub(); };
        host->OnHideWorkspace = [this] {
            m_settings.Hide();
            RegisterToolHotkeys();
        };
    }
    m_recording.OnFilesChanged = [this] { m_settings.MediaChanged(); };
    m_recording.OnSaved = [this](const std::string& path) { m_settings.OpenCaptureHub(path); };
    m_settings.RecordingInProgress = [this] { return m_recording.RecordingInProgress(); };

    // Turns a TFrameHost method into a handler that calls it on both frames. The step is captured
    // by value because the handler runs long after this function has returned.
    const auto forBothFrames = [this](auto step) {
        return [this, step] { std::ranges::for_each(FrameHosts(), step); };
    };
    m_settings.OnNavigate = forBothFrames(&TFrameHost::CloseMenu);
    m_screenshots.OnBeforeCapture = forBothFrames(&TFrameHost::BeginScreenshot);
    m_screenshots.OnSelectorShown = forBothFrames(&TFrameHost::RaiseAboveSelector);
    m_screenshots.OnAfterCapture = forBothFrames(&TFrameHost::EndScreenshot);
    m_screenshots.OnSelectorCreated = [this](TForm& selector) {
        // The test is whether a frame exists, not whether it is recording, so the selector is also
        // hidden from capture beside an idle frame.
        if (std::ranges::any_of(FrameHosts(), &TFrameHost::Frame))
            ExcludeFromCapture(selector.Handle()); // Or a recording would show the frozen screen.
    };
}

void TDesktopTools::WireLive()
{
    // Bound to the address of m_settings, which is a member and so lives in the same object as
    // m_live.
    m_live.OnStatus = std::bind_front(&TSettingsTool::SetLiveControlState, &m_settings);
    m_live.OnCopyResult = std::bind_front(&TSettingsTool::ShowLiveCopyResult, &m_settings);
    m_settings.OnLiveCommand = [this](TLiveCommand command) {
        switch (command) {
        case TLiveCommand::Start:
            ReloadToolsConfig(); // The window has just saved its live page.
            // Relies on Start being sent only when nothing is live; the settings window sends Stop
            // while the state is Starting or Live.
            return ToggleLive();
        case TLiveCommand::Stop:
            return m_live.StopLiveSession();
        case TLiveCommand::CopyUrl:
            return m_live.CopyLiveUrl();
        }
    };
}

void TDesktopTools::RunToolAction(TToolAction action)
{
    switch (action) {
    case TToolAction::Screenshot:
        return TakeScreenshot();
    case TToolAction::StartRecording:
        return ToggleRecording();
    case TToolAction::StartLive:
        return ToggleLive();
    case TToolAction::StopRecording:
        return m_recording.Stop();
    case TToolAction::PauseRecording:
        return m_recording.TogglePause();
    case TToolAction::StopLive:
        return m_live.StopLiveSession();
    }
}

void TDesktopTools::SetHotkeysSuspended(bool suspended)
{
    // Set before RegisterToolHotkeys, which reads it to choose between registering and
    // unregistering. During the exit only the flag changes, so that the keys are not taken again.
    m_hotkeysSuspended = suspended;
    if (!m_context.Closing)
        RegisterToolHotkeys();
}

// The new config must be in m_context before the keys are registered from it, and listeners are
// told last. Keys that fail are reported but do not stop the rest.
void TDesktopTools::ReloadToolsConfig()
{
    m_context.Config = LoadToolsConfig();
    if (const auto failures = RegisterToolHotkeys(); !failures.empty())
        m_context.Notify(failures);
    Fire(OnConfigChanged);
}
