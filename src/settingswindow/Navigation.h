// The settings window's ten entries, and the panel on its left that lists them.
#pragma once

#include "forms/Lists.h"
#include "forms/Panels.h"

enum class TSettingsEntry {
    Recordings,
    Screenshots,
    ScreenshotSettings,
    RecordingSettings,
    Live,
    Share,
    Cursors,
    Clocks,
    Shortcuts,
    About,
};

constexpr int SettingsEntryCount = int(TSettingsEntry::About) + 1;

std::string EntryTitle(TSettingsEntry entry);

class TNavigationPanel : public TPanel {
public:
    explicit TNavigationPanel(TWinControl& parent);

    TSettingsEntry Selected() const { return TSettingsEntry(std::max(0, m_list.ItemIndex())); }
    void Select(TSettingsEntry entry) { m_list.SetItemIndex(int(entry)); }

    TNotifyEvent OnChange; // By the user.

private:
    void AppearanceChanged() override;
    void ApplyItemHeights();
    void DrawEntry(TCanvas& canvas, int index, TRect rect, bool selected) const;

    TListBox& m_list;
};

// The product's 27 × 27 badge.
void AddBadge(TWinControl& parent, int x, int y);
