// The settings page of the cursor themes. Its edits reach the manager at once, and the system's cursors on saving.
#pragma once

#include "pointers/CursorThemes.h"
#include "pointers/CursorTile.h"
#include "uikit/V16Pages.h"
#include "uikit/V16ScrollBox.h"
#include "uikit/V16Segments.h"

#include <set>

class TCursorPage : public TNativePage {
public:
    TCursorPage(TWinControl& parent, TCursorManager& manager);
    ~TCursorPage() override;

    void SaveSettings() override;
    void RevertChanges() override;

private:
    struct TSnapshot {
        TCursorChoice Choice;
        bool Enabled;
    };

    TV16Card& AddSideCard(int top, int height, const std::string& title);
    void AddPreviewCard();
    void AddRolesCard();
    void AddSettingsCard();
    void Resized() override;
    void Relayout();

    void PopulateThemes();
    void ThemeClick(int theme);
    void RoleClick(int role);
    void ControlChanged();
    void ShowSelection();
    void UpdatePreviewCursor();
    void PaintPreview(TCanvas& canvas);
    // Empty when there is no theme.
    std::string RolePicturePath(int role) const;
    // Looks at the pictures that the page shows of the theme; a theme with one that cannot be read is unavailable.
    void CheckPictures(int theme, const std::vector<std::string>& paths);
    void MarkUnavailable(int theme, const std::string& problem);
    // Shown under the themes, each once.
    void ShowProblem(const std::string& problem);
    void PlaceProblemNote();

    TCursorManager& m_manager;
    TSnapshot m_snapshot;
    int m_role = 0;
    bool m_darkBackground = false;
    TCursorPictures m_pictures;
    TUniqueCursor m_previewCursor;

    TV16Segments& m_categories;
    TV16ScrollBox& m_themeArea;
    TV16ScrollBox& m_sideArea;
    std::map<int, TCursorTile*> m_themeTiles; // By the theme's index.
    std::set<int> m_unavailable;              // Themes, by index.
    std::vector<std::string> m_problems;
    TLabel* m_problemNote = nullptr;
    TPerRole<TCursorTile*> m_roleTiles{};
    TV16Button* m_backgroundButton = nullptr;
    TPaintBox* m_preview = nullptr;
    TV16CheckBox *m_enable = nullptr, *m_animated = nullptr;
    TV16SpinEdit *m_size = nullptr, *m_hotspotX = nullptr, *m_hotspotY = nullptr;
};
