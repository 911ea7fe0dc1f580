// The file page of the settings window: the screenshots or the recordings, to search, open and delete.
#pragma once

#include "forms/Edits.h"
#include "forms/Timer.h"
#include "recorder/MediaListView.h"
#include "recorder/MediaMetadata.h"
#include "uikit/V16Button.h"

class TRecordingListForm : public TPanel {
public:
    // The search bar fills searchHost and the buttons fill toolbarHost. Both lie on the same form, and the list must
    // live as long as they do. Nothing is listed until Populate.
    TRecordingListForm(TWinControl& parent, TWinControl& searchHost, TWinControl& toolbarHost);

    // Takes effect with the next Populate.
    void SelectTab(TMediaKind kind) { m_kind = kind; }
    // Rescans this folder and the screenshot folder. The excluded file is the one being recorded; without a path to
    // select, the selection is kept.
    void Populate(const std::string& folder, const std::string& excludePath, const std::string& selectPath = {});
    void SetToolbarVisible(bool visible) { m_toolbar.SetVisible(visible); }

    // Such as "3 个文件".
    std::string CountText() const;
    TNotifyEvent OnListChanged; // After each Populate.

protected:
    virtual bool ConfirmDelete(const std::string& path);

private:
    void Refresh(const std::string& selectPath = {});
    void ShowRows(const std::string& selectPath);
    void UpdateButtons();
    void StartProbing();
    void PollProbe();

    // Nothing unless the selected file exists and is not being recorded.
    std::optional<std::string> UsableSelection() const;
    bool IsUsableFile(const std::string& path) const;
    void ShowActionsMenu(TPoint screenPoint);
    void OpenSelected();
    void ShowSelectedProperties();
    void ShowSelectedInFolder();
    void DeleteSelected();

    TRecordingLibrary m_library;
    TMediaKind m_kind = TMediaKind::Picture;
    std::optional<std::string> m_folder; // Nothing until the first Populate.
    std::string m_excludePath;
    bool m_deleting = false;

    TPaintBox& m_header;
    TMediaListView& m_list;
    TPanel& m_emptyNote; // A window, so that it can lie above the list's.
    TLabel& m_emptyLabel;
    TPanel& m_searchBar;
    TEdit& m_searchEdit;
    TPanel& m_toolbar;
    TV16Button& m_showInFolderButton;
    TV16Button& m_openButton;

    std::optional<TMetadataThread> m_probe;
    TTimer m_probeTimer;
};
