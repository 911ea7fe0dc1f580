/*
 * Keeps one chosen key option per action, stored as text in a JSON section, and answers whether a
 * pressed or held key belongs to an action. Options come from a fixed table; Rebuild turns the
 * chosen ones into chords, which lookups and conflict checks use. The free functions at the end
 * work on a cached copy of the saved choices, which Save discards after writing. Changes made with
 * SetOption stay in their own object until Save.
 */
#include "settings/ActionShortcuts.h"

#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"
#include "settings/Hotkeys.h"

#include <windows.h>

namespace {

constexpr auto SectionName = "actionShortcuts";
constexpr std::string_view NoOption = "None";

// The windows in which an action's keys are live; two actions can conflict only where they share one.
enum TScope { Selector = 1, Pin = 2, Frame = 4, ClockEditor = 8 };

struct TActionInfo {
    std::string_view Id, Caption;
    int Scopes;
    std::string_view Options; // ';' separates options, and '|' the chords of one.
};

// Indexed by TEditorAction, so the rows must keep the enum's order. The id is the key in the
// settings, and the first option is the default.
constexpr std::array<TActionInfo, EditorActionCount> Actions{{
    {"copy", "复制图像", Selector | Pin | Frame, "Ctrl+C;Ctrl+Shift+C;Ctrl+Insert;Alt+C;None"},
    {"save", "保存图像", Selector | Pin, "Ctrl+S;Ctrl+Shift+S;Alt+S;F6;None"},
    {"undo", "撤销", Pin | Frame, "Ctrl+Z;Ctrl+Shift+Z;Alt+Backspace;None"},
    {"redo", "重做", Pin | Frame, "Ctrl+Y;Ctrl+Shift+Z;Alt+Shift+Backspace;None"},
    {"pin", "贴到屏幕", Selector | Pin, "Ctrl+T;Ctrl+Shift+T;Alt+T;F7;None"},
    {"ocr", "提取文本", Selector | Pin, "O;Ctrl+O;Ctrl+Shift+O;F8;None"},
    {"confirm", "确认操作", Selector | Pin | ClockEditor, "Enter;Ctrl+Enter;Space;None"},
    {"cancel", "取消 / 关闭", Selector | Pin | Frame | ClockEditor, "Esc;Ctrl+Q;Alt+Q;None"},
    {"inspectorHold", "像素放大镜（按住）", Selector, "Alt;Ctrl+Alt;Alt+Shift;None"},
    {"colorFormat", "放大镜：切换颜色格式", Selector, "Shift;Ctrl;F;None"},
    {"colorCopy", "放大镜：复制颜色", Selector, "C;X;K;None"},
    {"frameDraw", "录像框：绘图", Frame, "Ctrl+Alt+D;Ctrl+D;Alt+D;F9;None"},
    {"frameToolbar", "录像框：显示工具条", Frame, "Ctrl+Alt+H;Ctrl+H;Alt+H;F10;None"},
    {"frameReselect", "录像框：重新框选", Frame, "Ctrl+Shift+F|Ctrl+F;Ctrl+F;Ctrl+R;Ctrl+Shift+R;Alt+R;None"},
    {"frameSize", "录像框：自定义尺寸", Frame, "Ctrl+U;Ctrl+Shift+U;Alt+U;F11;None"},
    {"frameFullscreen", "录像框：全屏", Frame, "Ctrl+Enter;Alt+Enter;Ctrl+Shift+F11;F12;None"},
    {"framePreset", "录像框：尺寸预设", Frame, "Ctrl+Digits;Alt+Digits;Ctrl+Shift+Digits;None"},
    {"frameMove", "录像框：移动位置", Frame, "Arrows;Ctrl+Arrows;Alt+Arrows;WASD;Ctrl+WASD;None"},
    {"frameResize", "录像框：调整尺寸", Frame, "Shift+Arrows;Ctrl+Shift+Arrows;Alt+Shift+Arrows;Shift+WASD;None"},
}};

std::optional<TActionShortcuts> cachedShortcuts;
std::string cachedConfigPath; // Where they were read; a portable marker that comes or goes moves the settings.

// These are pressed while the magnifier's keys are held.
bool IsInspectorKey(TEditorAction action)
{
    return action == eaColorFormat || action == eaColorCopy;
}

// A modifier goes into the shift state, any other key into Key.
TShortCut WithKey(TShortCut chord, int key)
{
    if (key == VK_CONTROL)
        chord.Shift.Ctrl = true;
    else if (key == VK_MENU)
        chord.Shift.Alt = true;
    else if (key == VK_SHIFT)
        chord.Shift.Shift = true;
    else
        chord.Key = key;
    return chord;
}

// "Ctrl+Shift+C" gives the key C with two modifiers, while "Alt" alone gives a chord whose Key
// stays unset.
TShortCut ParseChord(std::string_view text)
{
    TShortCut chord;
    for (const auto& part : Split(text, '+'))
        chord = WithKey(chord, ParseKeyName(part));
    return chord;
}

// The order matters, since callers get a chord's index: with "Ctrl+Digits", Ctrl+3 is index 2. A,
// D, W, S stand in the order left, right, up, down, like the arrows.
std::vector<int> KeyFamily(std::string_view option)
{
    if (option.ends_with("Digits"))
        return {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    if (option.ends_with("Arrows"))
        return {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    if (option.ends_with("WASD"))
        return {'A', 'D', 'W', 'S'};
    return {};
}

// Returns the table's own spelling rather than the caller's, so that later comparisons with
// NoOption and the family names hold.
std::optional<std::string> FindOption(TEditorAction action, std::string_view text)
{
    for (auto& option : ActionOptions(action)) {
        if (SameText(option, text))
            return option;
    }
    return std::nullopt;
}

std::string OptionDisplayText(std::string_view option)
{
    if (option == NoOption)
        return "停用";
    return ReplaceAll(ReplaceAll(ReplaceAll(option, "|", " / "), "Digits", "1 … 9"), "Arrows", "方向键");
}

} // namespace

std::string_view ActionId(TEditorAction action)
{
    return Actions[action].Id;
}

std::string_view ActionCaption(TEditorAction action)
{
    return Actions[action].Caption;
}

std::vector<std::string> ActionOptions(TEditorAction action)
{
    return Split(Actions[action].Options, ';');
}

TActionShortcuts::TActionShortcuts() : TActionShortcuts(ReadConfigSectionObject(SectionName)) {}

TActionShortcuts::TActionShortcuts(TJson section) : m_section(std::move(section))
{
    Rebuild();
}

std::string TActionShortcuts::ReadOption(TEditorAction action) const
{
    // A stored text that matches no option falls back to the default, so the result is always one
    // from the table.
    return FindOption(action, JsonString(m_section, ActionId(action))).value_or(ActionOptions(action).front());
}

void TActionShortcuts::SetOption(TEditorAction action, std::string_view option)
{
    const auto spelled = FindOption(action, option);
    if (!spelled)
        throw EUserError(Format("不支持的快捷键选项：{}", option));
    const std::string id{ActionId(action)};
    m_section.erase(id);
    m_section[id] = *spelled;
    // Every action is rebuilt, not just this one, because the hold key is part of the chords of
    // both magnifier keys.
    Rebuild();
}

void TActionShortcuts::ResetDefaults()
{
    for (int action = 0; action < EditorActionCount; ++action)
        SetOption(TEditorAction(action), ActionOptions(TEditorAction(action)).front());
}

std::vector<std::string> TActionShortcuts::FillOptions(TEditorAction action) const
{
    auto texts = ActionOptions(action);
    for (auto& text : texts)
        text = OptionText(action, text);
    return texts;
}

std::string TActionShortcuts::DisplayText(TEditorAction action) const
{
    // Without a hold key the magnifier keys cannot work, so they are shown as disabled although
    // their stored option is kept.
    return IsInspectorKey(action) && !HoldEnabled() ? OptionDisplayText(NoOption)
                                                    : OptionText(action, ReadOption(action));
}

int TActionShortcuts::FindChord(TEditorAction action, TShortCut pressed) const
{
    const auto& chords = m_chords[action];
    const auto found = std::ranges::find(chords, pressed);
    // A chord made of modifiers alone has no Key and is never matched here. The same test lets an
    // empty TShortCut stand for "nothing pressed".
    return pressed.Key && found != chords.end() ? static_cast<int>(found - chords.begin()) : -1;
}

bool TActionShortcuts::HoldEnabled() const
{
    return ReadOption(eaInspectorHold) != NoOption;
}

bool TActionShortcuts::IsHoldDown(const TKeyProbe& isDown) const
{
    const TShiftState hold = HoldShift();
    // Only the modifiers in the hold option are asked for; others may be down as well. HoldEnabled
    // is tested first because a disabled hold names no modifier that could fail the checks after
    // it.
    return HoldEnabled() && (!hold.Alt || isDown(VK_MENU)) && (!hold.Ctrl || isDown(VK_CONTROL)) &&
           (!hold.Shift || isDown(VK_SHIFT));
}

std::optional<std::string> TActionShortcuts::Validate() const
{
    // Adding a modifier that the hold already has changes nothing: hold "Ctrl+Alt" with trigger
    // "Ctrl" leaves just the hold, which would give the trigger no key of its own.
    if (m_chords[eaColorFormat] == TEditorChords{{.Shift = HoldShift()}})
        return "颜色格式的触发键已经包含在放大镜按住键中，请选择另一个触发键。";
    for (int first = 0; first < EditorActionCount; ++first) {
        for (int second = first + 1; second < EditorActionCount; ++second) {
            // Undo and redo both set to Ctrl+Shift+Z conflict, as they share the pin and frame
            // windows. Ctrl+Enter may serve both confirm and frameFullscreen, whose scopes have no
            // bit in common.
            const bool sameChord =
                std::ranges::find_first_of(m_chords[first], m_chords[second]) != m_chords[first].end();
            if (sameChord && (Actions[first].Scopes & Actions[second].Scopes))
                return Format("{}与{}的快捷键冲突。", Actions[first].Caption, Actions[second].Caption);
        }
    }
    return std::nullopt;
}

std::optional<std::string> TActionShortcuts::ValidateWithHotkeys(std::span<const std::string> hotkeys) const
{
    if (auto conflict = Validate())
        return conflict;
    for (const auto& hotkey : hotkeys) {
        for (int action = 0; action < EditorActionCount; ++action) {
            // A hotkey that cannot be parsed becomes an empty chord, which FindChord never
            // matches, so it is passed over.
            if (FindChord(TEditorAction(action), ParseHotkey(hotkey).value_or(TShortCut{})) >= 0)
                return Format("{}与全局快捷键 {} 冲突。", Actions[action].Caption, hotkey);
        }
    }
    return std::nullopt;
}

void TActionShortcuts::Save() const
{
    // Checked before writing, so a conflict leaves the stored settings as they were.
    if (const auto conflict = Validate())
        throw EUserError(*conflict);
    WriteConfigSection(SectionName, m_section);
    ResetActionShortcutsCache();
}

void TActionShortcuts::Rebuild()
{
    for (int action = 0; action < EditorActionCount; ++action)
        m_chords[action] = BuildChords(TEditorAction(action));
}

TEditorChords TActionShortcuts::BuildChords(TEditorAction action) const
{
    const auto option = ReadOption(action);
    // The hold key gets no chords because it is polled through IsHoldDown. The magnifier keys get
    // none while the hold is disabled, which also keeps them out of conflicts.
    if (option == NoOption || action == eaInspectorHold || (IsInspectorKey(action) && !HoldEnabled()))
        return {};
    if (IsInspectorKey(action))
        return {WithKey({.Shift = HoldShift()}, ParseKeyName(option))};
    TEditorChords chords;
    // Only the modifiers of the parsed option are used; the family's members take the place of its
    // key.
    for (const int key : KeyFamily(option))
        chords.push_back({key, ParseChord(option).Shift});
    // Not a family: each alternative becomes a chord in the order written, so
    // "Ctrl+Shift+F|Ctrl+F" has Ctrl+F at index 1.
    if (chords.empty())
        std::ranges::transform(Split(option, '|'), std::back_inserter(chords), ParseChord);
    return chords;
}

TShiftState TActionShortcuts::HoldShift() const
{
    return ParseChord(ReadOption(eaInspectorHold)).Shift;
}

std::string TActionShortcuts::OptionText(TEditorAction action, const std::string& option) const
{
    const bool withHold = IsInspectorKey(action) && HoldEnabled() && option != NoOption;
    return (withHold ? ReadOption(eaInspectorHold) + "+" : "") + OptionDisplayText(option);
}

const TActionShortcuts& GetActionShortcuts()
{
    // Reading again replaces the object in place, so a reference returned earlier must not be kept
    // across a later call or a cache reset.
    if (auto path = GetConfigFilePath(); !cachedShortcuts || path != cachedConfigPath) {
        cachedShortcuts.emplace();
        cachedConfigPath = std::move(path);
    }
    return *cachedShortcuts;
}

void ResetActionShortcutsCache()
{
    cachedShortcuts.reset();
    cachedConfigPath.clear();
}

int FindActionChord(TEditorAction action, int key, TShiftState shift)
{
    return GetActionShortcuts().FindChord(action, {key, shift});
}

bool MatchesActionShortcut(TEditorAction action, int key, TShiftState shift)
{
    return FindActionChord(action, key, shift) >= 0;
}

TShortCut ActionShortcutAt(TEditorAction action, int index)
{
    const auto& chords = GetActionShortcuts().Chords(action);
    // A negative index counts as 0. An index past the end, as with a disabled action, yields an
    // empty shortcut, and so does a chord of modifiers alone.
    const size_t at = std::max(index, 0);
    return at < chords.size() && chords[at].Key ? chords[at] : TShortCut{};
}

std::string ActionShortcutText(TEditorAction action)
{
    return GetActionShortcuts().DisplayText(action);
}

bool IsInspectorHoldDown(const TKeyProbe& isDown)
{
    // An empty probe counts as nothing held, and is tested before it could be called.
    return isDown && GetActionShortcuts().IsHoldDown(isDown);
}

bool IsInspectorKeyDown(TEditorAction action, const TKeyProbe& isDown)
{
    // Uses the option's own key rather than its chord, so a trigger such as Shift, which FindChord
    // cannot match, works here. Other actions get 0 and are never down.
    const int key = IsInspectorKey(action) ? ParseKeyName(GetActionShortcuts().ReadOption(action)) : 0;
    return key && IsInspectorHoldDown(isDown) && isDown(key);
}
