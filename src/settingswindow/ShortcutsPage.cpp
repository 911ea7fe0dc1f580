/*
 * Builds one card of global hot keys and one of in-tool shortcuts. The global combos are handed to
 * the shared THotkeyCombos, while the in-tool ones edit m_shortcuts, which is stored only by
 * SaveSettings. A choice goes into m_shortcuts, is read back into the combos it affects, and is
 * then announced through OnChange.
 */
#include "settingswindow/ShortcutsPage.h"

#include "platform/Format.h"

namespace {

// In the order of HotkeyFields.
constexpr std::array HotkeyCaptions{"截屏", "开始录屏", "结束录屏", "暂停 / 继续录屏", "开始直播", "停止直播"};

constexpr int ActionRowHeight = 38;

} // namespace

TShortcutsPage::TShortcutsPage(TWinControl& parent, THotkeyCombos& hotkeys) : TCardPage(parent, TScrolling::Yes)
{
    auto& global = AddSection("全局快捷键", 309);
    // Captions and fields are paired by index, so HotkeyCaptions needs an entry for each of
    // HotkeyFields.
    for (int row = 0; row < std::ssize(HotkeyFields); ++row)
        hotkeys.AddCombo(global, AddRow(global, row, HotkeyCaptions[row]), HotkeyFields[row],
                         THotkeyCombos::TPlace::ShortcutsPage);

    auto& editing = AddSection("编辑快捷键", 800);
    auto& reset = editing.Add<TV16Button>(Box(458, 9, 87, 24), "恢复默认", [this] { ResetDefaults(); });
    reset.SetName("ResetShortcuts");
    reset.SetFontHeight(11);
    for (int action = 0; action < EditorActionCount; ++action)
        AddActionRow(editing, TEditorAction(action));
    AddPageNote(editing, "鼠标双击复制始终独立于复制热键。", RowLeft, 765, 520);
}

void TShortcutsPage::AddActionRow(TV16Card& card, TEditorAction action)
{
    // Action 0 sits at 36 and action 3 at 36 + 3 * 38 = 150, with its divider at 146.
    const int top = 36 + action * ActionRowHeight;
    if (action > 0)
        AddDivider(card, top - 4, CardWidth());
    AddPageLabel(card, std::string{ActionCaption(action)}, RowLeft, top + 7, 300);
    auto& combo = AddPageCombo(card, "", 325, top, 220);
    combo.SetName(Format("EditorShortcut_{}", ActionId(action)));
    combo.OnChange = [this, action] { ChooseOption(action); };
    // Must be stored before ShowOption, which finds the combo through this array.
    m_shortcutCombos[action] = &combo;
    ShowOption(action);
}

void TShortcutsPage::ChooseOption(TEditorAction action)
{
    const int index = m_shortcutCombos[action]->ItemIndex();
    // Without a selected item there is no option to set.
    if (index < 0)
        return;
    m_shortcuts.SetOption(action, ActionOptions(action).at(index));
    if (action == eaInspectorHold) { // These two are pressed together with it.
        ShowOption(eaColorFormat);
        ShowOption(eaColorCopy);
    }
    Fire(OnChange);
}

// Refills the list each time and finds the current option by its position in ActionOptions, so
// FillOptions must list the same options in the same order.
void TShortcutsPage::ShowOption(TEditorAction action)
{
    const auto options = ActionOptions(action);
    TV16Combo& combo = *m_shortcutCombos[action];
    combo.SetItems(m_shortcuts.FillOptions(action));
    combo.SetItemIndex(static_cast<int>(std::ranges::find(options, m_shortcuts.ReadOption(action)) - options.begin()));
    // The two colour actions can be changed only while the hold key is enabled; the others are not
    // tied to it.
    combo.SetEnabled(m_shortcuts.HoldEnabled() || (action != eaColorFormat && action != eaColorCopy));
}

void TShortcutsPage::ResetDefaults()
{
    m_shortcuts.ResetDefaults();
    for (int action = 0; action < EditorActionCount; ++action)
        ShowOption(TEditorAction(action));
    // Fired once, after all rows show the defaults, not once per row.
    Fire(OnChange);
}
