// The settings window, which is also the hub for the files made. Its frame and page switch are in SettingsDialog.cpp,
// the making of its pages in SettingsPages.cpp, and saving and the live row in SettingsSaving.cpp.
#pragma once

#include "forms/Form.h"
#include "pointers/CursorThemes.h"
#include "settings/ClockConfig.h"
#include "settingswindow/HotkeyCombos.h"
#include "settingswindow/LiveControl.h"
#include "settingswindow/Navigation.h"
#include "settingswindow/PagePrewarm.h"
#include "settingswindow/SlicedWork.h"
#include "uikit/V16Containers.h"
#include "uikit/V16Pages.h"

class TNativeShare;
class TRecordingListForm;
class TWidgetManager;

// The managers that the features' pages work on. They outlive the window.
struct TSettingsBackends {
    TNativeShare& Share;
    TCursorManager& Cursors;
    TWidgetManager* Widgets; // None when the clocks could not be loaded, for this reason:
    std::string WidgetsProblem;
};

// A page is built when it is first shown, or earlier while the user is idle. A closed window is not shown again.
class TClockSettingsForm : public TForm {
public:
    TClockSettingsForm(const TClockConfig& clockConfig, TSettingsBackends backends);
    ~TClockSettingsForm() override;

    TSettingsEntry CurrentEntry() const { return m_entry; }
    void ShowPage(TSettingsEntry entry);
    void ShowScreenshotSettings() { ShowPage(TSettingsEntry::ScreenshotSettings); }
    // The list of recordings, with this file selected if one is given.
    void ShowMediaPage(const std::string& selectPath = {});
    // With the desktop clock of that id selected.
    void ShowClockPage(const std::string& clockId);
    // Where recordings are looked for, and the file to leave out because it is still being written.
    void SetMediaFolders(const std::string& folder, const std::string& excludedPath);
    // The files have changed: a list that is showing follows now, a hidden one when it is next shown.
    void MediaChanged();

    const TClockConfig& GetClockConfig() const { return m_clockConfig; }
    // As on the pages. Throws for a number box that the user must mend.
    TDesktopToolsConfig GatherToolsConfig() const;
    // A hot key is being chosen, so the global ones must not fire.
    bool HotkeyCaptureActive() const { return m_hotkeys.CaptureActive(); }

    void SetLiveControlState(const TLiveControlState& state);
    void ShowLiveCopyResult(bool success, const std::string& message);

    TNotifyEvent OnSaved; // Must store GatherToolsConfig and GetClockConfig.
    TNotifyEvent OnPageChanged, OnHotkeyCaptureChanged;
    std::function<void(TLiveCommand)> OnLiveCommand;

    void SetVisible(bool visible) override;

private:
    LRESULT WndProc(const TMessage& message) override;
    void BuildHeader();
    void BuildBottomBar();
    void UpdateBars();
    bool ShowsMedia() const { return m_entry <= TSettingsEntry::Screenshots; }
    void UpdateActivePage();

    static int SheetIndexOf(TSettingsEntry entry) { return std::max(0, int(entry) - 1); }
    void BuildSheets();
    void PrepareSheet(TSettingsEntry entry);
    bool PrepareNextSheet();
    void FinishPreparation();
    TNativePage* CreatePage(TSettingsEntry entry, TWinControl& sheet);
    // Null until it has been built.
    template <class TPage>
    TPage* BuiltPage(TSettingsEntry entry) const
    {
        return static_cast<TPage*>(m_builtPages[int(entry)]);
    }
    void EnsureMediaList();
    void RefreshMediaList();

    void Save();
    void SaveAutoStart();
    void RevertPages();
    std::optional<std::string> ValidateShortcuts(const TDesktopToolsConfig& config) const;
    void RequireValid(const TDesktopToolsConfig& config) const;
    void UpdateValidationState();
    void SetStatus(const std::string& text, TColor color = V16::SecondaryText);
    void LiveButtonClick();
    void LiveCopyClick();
    void RequireLiveControl() const;

    TSettingsBackends m_backends;
    TClockConfig m_clockConfig;
    TDesktopToolsConfig m_toolsConfig = LoadToolsConfig();
    bool m_autoStartInitial;
    THotkeyCombos m_hotkeys{m_toolsConfig};
    TLiveControlState m_liveControlState;

    TSettingsEntry m_entry = TSettingsEntry::Recordings;
    std::array<TNativePage*, SettingsEntryCount> m_builtPages{};
    TNativePage* m_activePage = nullptr; // The one that the user can see.
    TPagePrewarm m_prewarm;

    std::string m_mediaFolder = m_toolsConfig.RecordingDirectory, m_mediaExcludedPath, m_mediaSelectPath;
    bool m_mediaDirty = true;
    TRecordingListForm* m_mediaList = nullptr;

    TNavigationPanel* m_navigation = nullptr;
    TV16PageControl* m_pages = nullptr;
    TLabel *m_pageTitle = nullptr, *m_pageSubtitle = nullptr, *m_statusLabel = nullptr;
    TPanel *m_headerHost = nullptr, *m_bottomBar = nullptr;
    TV16Button *m_liveButton = nullptr, *m_backButton = nullptr;

    // The hidden page being built in the background, in turns. Last, so that it is finished while all else lives.
    std::optional<TSlicedWork> m_preparation;
    TSettingsEntry m_preparing{};
};
