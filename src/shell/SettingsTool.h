// Keeps the one settings window: makes it on first need, opens it on a page, and stores what it saved.
#pragma once

#include "settingswindow/SettingsDialog.h"
#include "shell/ToolContext.h"

class TSettingsTool {
public:
    explicit TSettingsTool(TToolContext& context) : m_context(context) {}

    // The list of recordings, with this file selected if one is given.
    void OpenCaptureHub(const std::string& selectPath = {});
    void OpenSettings();
    void ConfigureClock(const std::string& clockId);
    void Hide();
    // A file has entered the media library, or a recording has begun or ended.
    void MediaChanged();
    // Destroys the window, before the managers that its pages use.
    void Destroy() { m_form.reset(); }

    // Remembered for a window that is made later.
    void SetLiveControlState(const TLiveControlState& state);
    void ShowLiveCopyResult(bool success, const std::string& message);

    TNotifyEvent OnSaved;    // The tools and clock settings are in the file.
    TNotifyEvent OnNavigate; // The window has opened, changed its page or gone out of sight.
    std::function<void(bool capturing)> OnHotkeyCaptureChanged;
    std::function<void(TLiveCommand)> OnLiveCommand;
    std::function<std::string()> RecordingInProgress; // The path of the file being written; empty for none.

private:
    bool EnsureSettingsForm();
    void Open(const std::function<void(TClockSettingsForm&)>& choosePage);
    void SettingsSaved();
    void SyncSettingsState();
    void SyncMediaFolders();

    TToolContext& m_context;
    TLiveControlState m_liveControlState;
    std::unique_ptr<TClockSettingsForm> m_form;
    bool m_creating = false; // A window is being made further up the call stack.
};
