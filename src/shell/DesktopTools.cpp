#include "shell/DesktopTools.h"

#include "platform/CommandLine.h"
#include "recorder/RecordingLibrary.h"
#include "shell/DesktopServices.h"

TDesktopTools::TDesktopTools(TForm& owner, std::function<void(const std::string&)> onNotify)
    : m_context{.OnNotify = std::move(onNotify)}, m_hotkeys(owner.Handle())
{
    WireSettings();
    WireScreenshots();
    if (!HasSwitch("preview"))
        GetDesktopServices();
}

TDesktopTools::~TDesktopTools()
{
    m_context.Closing = true;
    m_hotkeys.Unregister();
    m_settings.Destroy();
    Application().DestroyOwnedForms(); // They call back into the tools and use the services.
    FreeDesktopServices();
}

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
    if (const auto action = m_hotkeys.ActionFor(id, IsRecording(), LiveActive()))
        RunToolAction(*action);
}

void TDesktopTools::TakeScreenshot()
{
    m_screenshots.TakeScreenshot();
}

void TDesktopTools::ToggleRecording() {}

void TDesktopTools::ToggleLive() {}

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
    m_ocr.PollOcr();
}

void TDesktopTools::RequestStop()
{
    m_context.Closing = true;
}

bool TDesktopTools::IsRecording() const
{
    return false;
}

void TDesktopTools::WireSettings()
{
    m_settings.OnSaved = [this] { ReloadToolsConfig(); };
    m_settings.OnHotkeyCaptureChanged = [this](bool capturing) { SetHotkeysSuspended(capturing); };
}

void TDesktopTools::WireScreenshots()
{
    m_screenshots.OnRecognizeText = [this](const TBitmap& bitmap) { m_ocr.StartOcr(bitmap); };
    m_screenshots.OnScreenshotStored = [](const std::string& path, TSize size) {
        TRecordingLibrary{}.AddOrUpdate(path, 0, size.Width, size.Height);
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
    case TToolAction::PauseRecording:
    case TToolAction::StopLive:
        return;
    }
}

void TDesktopTools::SetHotkeysSuspended(bool suspended)
{
    m_hotkeysSuspended = suspended;
    if (!m_context.Closing)
        RegisterToolHotkeys();
}

void TDesktopTools::ReloadToolsConfig()
{
    m_context.Config = LoadToolsConfig();
    if (const auto failures = RegisterToolHotkeys(); !failures.empty())
        m_context.Notify(failures);
    Fire(OnConfigChanged);
}

bool TDesktopTools::LiveActive() const
{
    return false;
}
