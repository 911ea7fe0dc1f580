// The page of the global hot keys and the in-tool shortcuts.
#pragma once

#include "settings/ActionShortcuts.h"
#include "settingswindow/CardPage.h"

class TShortcutsPage : public TCardPage {
public:
    TShortcutsPage(TWinControl& parent, THotkeyCombos& hotkeys);

    // As edited, not as saved.
    const TActionShortcuts& Shortcuts() const { return m_shortcuts; }
    void SaveSettings() override { m_shortcuts.Save(); }

    TNotifyEvent OnChange;

private:
    void AddActionRow(TV16Card& card, TEditorAction action);
    void ChooseOption(TEditorAction action);
    void ShowOption(TEditorAction action);
    void ResetDefaults();

    TActionShortcuts m_shortcuts;
    std::array<TV16Combo*, EditorActionCount> m_shortcutCombos;
};
