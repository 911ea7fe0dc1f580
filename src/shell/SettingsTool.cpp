/*
 * Opens the settings window on a requested page, and passes on what happens in it. The public
 * calls that open it go through Open, which gets the window from EnsureSettingsForm, chooses the
 * page and shows it. The form's events are attached once, when it is made; a save, a page change
 * or a hide ends in SyncSettingsState, which informs the listeners and refreshes the media
 * folders. m_form is null before the first opening, so the calls that do not make a window test it
 * first.
 */
#include "shell/SettingsTool.h"

#include "platform/Scope.h"
#include "shell/DesktopServices.h"

void TSettingsTool::OpenCaptureHub(const std::string& selectPath)
{
    Open([&](TClockSettingsForm& form) { form.ShowMediaPage(selectPath); });
}

void TSettingsTool::OpenSettings()
{
    Open([](TClockSettingsForm& form) { form.ShowScreenshotSettings(); });
}

void TSettingsTool::ConfigureClock(const std::string& clockId)
{
    Open([&](TClockSettingsForm& form) { form.ShowClockPage(clockId); });
}

void TSettingsTool::Hide()
{
    if (m_form)
        m_form->Hide();
}

void TSettingsTool::MediaChanged()
{
    SyncMediaFolders();
    if (m_form && !m_context.Closing)
        m_form->MediaChanged();
}

void TSettingsTool::SetLiveControlState(const TLiveControlState& state)
{
    m_liveControlState = state;
    if (m_form)
        m_form->SetLiveControlState(state);
}

void TSettingsTool::ShowLiveCopyResult(bool success, const std::string& message)
{
    if (m_form)
        m_form->ShowLiveCopyResult(success, message);
}

bool TSettingsTool::EnsureSettingsForm()
{
    if (m_context.Closing)
        return false;
    // A message box of the constructor runs a message loop, in which the tick or a second launch may ask again. A
    // second window made then would be destroyed, while showing, by the assignment below.
    if (m_form || m_creating)
        return m_form != nullptr;
    auto& services = GetDesktopServices();
    std::unique_ptr<TClockSettingsForm> form;
    {
        const TScopedFlag creating{m_creating};
        form = std::make_unique<TClockSettingsForm>(LoadClockConfig(),
                                                    TSettingsBackends{.Share = services.Share,
                                                                      .Cursors = services.Cursors,
                                                                      .Widgets = services.Widgets.get(),
                                                                      .WidgetsProblem = services.WidgetsProblem});
    }
    // The new form is still held by the local pointer, so returning here destroys it and leaves
    // m_form null.
    if (m_context.Closing) // The exit began meanwhile.
        return false;
    m_form = std::move(form);
    m_form->OnSaved = [this] { SettingsSaved(); };
    m_form->OnPageChanged = m_form->OnHide = [this] { SyncSettingsState(); };
    m_form->OnHotkeyCaptureChanged = [this] { Fire(OnHotkeyCaptureChanged, m_form && m_form->HotkeyCaptureActive()); };
    m_form->OnLiveCommand = [this](TLiveCommand command) { Fire(OnLiveCommand, command); };
    // The form is still running its own close event, so it is handed to the application; a reset
    // here would destroy it and this handler during the call.
    m_form->OnClose = [this] { Application().Release(std::move(m_form)); };
    m_form->SetLiveControlState(m_liveControlState);
    return true;
}

void TSettingsTool::Open(const std::function<void(TClockSettingsForm&)>& choosePage)
{
    if (!EnsureSettingsForm())
        return;
    TClockSettingsForm& form = *m_form;
    if (!IsWindowEnabled(form.Handle())) { // One of its dialogs is open, and belongs to the page that is showing.
        SetForegroundWindow(GetLastActivePopup(form.Handle()));
        return;
    }
    // Chosen before Show, so that a hidden window appears on the right page and not on the last
    // one.
    choosePage(form);
    form.Show();
    form.BringToFront();
}

void TSettingsTool::SettingsSaved()
{
    // Both configurations are saved before OnSaved fires, so a listener that loads them again gets
    // the new values.
    SaveClockConfig(m_form->GetClockConfig());
    SaveToolsConfig(m_form->GatherToolsConfig());
    Fire(OnSaved);
    SyncSettingsState();
}

void TSettingsTool::SyncSettingsState()
{
    Fire(OnNavigate);
    // unique_ptr clears its pointer before it deletes the form, so a hide event raised during
    // destruction would find m_form null and report no capture.
    Fire(OnHotkeyCaptureChanged, m_form && m_form->HotkeyCaptureActive()); // Also retries the keys that were taken.
    SyncMediaFolders();
}

void TSettingsTool::SyncMediaFolders()
{
    if (m_form && !m_context.Closing)
        m_form->SetMediaFolders(m_context.Config.RecordingDirectory, RecordingInProgress ? RecordingInProgress() : "");
}
