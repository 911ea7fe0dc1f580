/*
 * Parses hot key texts into a modifier set and one key, and builds the texts for menus and choice
 * boxes. ParseHotkey is the single judge of what counts as a hot key; comparing and captions go
 * through it, so differences in case and spacing do not matter there.
 */
#include "settings/Hotkeys.h"

#include "platform/Format.h"
#include "platform/Text.h"

#include <windows.h>

#include <utility>

namespace {

constexpr std::string_view NoHotkeyText = "停用";

bool* ModifierNamed(TShiftState& state, std::string_view name)
{
    if (name == "CTRL" || name == "CONTROL")
        return &state.Ctrl;
    return name == "ALT" ? &state.Alt : name == "SHIFT" ? &state.Shift : name == "WIN" ? &state.Win : nullptr;
}

// Returns 0 for a key that is not allowed. A single character must be a digit or a letter; of the
// longer names only Print Screen and the function keys pass.
int HotkeyKeyNamed(std::string_view name)
{
    const int key = name == "PRTSC" ? VK_SNAPSHOT : ParseKeyName(name);
    if (name.size() == 1)
        return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ? key : 0;
    // Windows keeps F12 for debuggers.
    return key == VK_SNAPSHOT || (key >= VK_F1 && key <= VK_F24 && key != VK_F12) ? key : 0;
}

} // namespace

std::optional<TShortCut> ParseHotkey(std::string_view text)
{
    TShortCut hotkey;
    for (const auto& part : Split(AsciiUpper(ReplaceAll(Trim(text), " ", "")), '+')) {
        if (bool* modifier = ModifierNamed(hotkey.Shift, part)) {
            // The exchange returns the previous state, so a modifier given twice, as in
            // "Ctrl+Ctrl+A", rejects the text.
            if (std::exchange(*modifier, true))
                return std::nullopt;
        } else if (std::exchange(hotkey.Key, HotkeyKeyNamed(part)) || !hotkey.Key) {
            return std::nullopt;
        }
    }
    // Modifiers alone leave the key at 0 and give nothing.
    return hotkey.Key ? std::optional{hotkey} : std::nullopt;
}

// Compares the parsed forms, so "ctrl + a" equals "Ctrl+A". Two texts that do not parse are not
// the same.
bool SameHotkey(std::string_view a, std::string_view b)
{
    const auto first = ParseHotkey(a);
    return first && first == ParseHotkey(b);
}

std::string FormatHotkey(std::string_view caption, std::string_view hotkey)
{
    const auto parsed = ParseHotkey(hotkey);
    return parsed ? Format("{}\t{}", caption, ShortCutToText(*parsed)) : std::string{caption};
}

std::string HotkeyDisplayText(std::string_view hotkey)
{
    return std::string{Trim(hotkey).empty() ? NoHotkeyText : hotkey};
}

std::string HotkeyFromDisplayText(std::string_view text)
{
    return text == NoHotkeyText ? std::string{} : Trim(text);
}

const std::vector<std::string>& HotkeyChoices()
{
    // Built on the first call and kept, so the returned reference stays valid. The list has 257
    // items: the "no hot key" text, 8 × 12 function and Print Screen keys, 5 × 26 letters and 3 ×
    // 10 digits.
    static const auto choices = [] {
        std::vector<std::string> list{std::string{NoHotkeyText}};
        const auto addRange = [&list](const char* prefix, int first, int last) {
            for (int key = first; key <= last; ++key)
                list.push_back(prefix + ShortCutToText({key}));
        };
        for (auto prefix :
             {"", "Ctrl+", "Alt+", "Shift+", "Ctrl+Alt+", "Ctrl+Shift+", "Alt+Shift+", "Ctrl+Alt+Shift+"}) {
            // Stops at F11 because ParseHotkey refuses F12, and an offered item should parse.
            addRange(prefix, VK_F1, VK_F11);
            addRange(prefix, VK_SNAPSHOT, VK_SNAPSHOT);
        }
        for (auto prefix : {"Ctrl+", "Alt+", "Shift+", "Ctrl+Alt+", "Ctrl+Shift+"})
            addRange(prefix, 'A', 'Z');
        for (auto prefix : {"Ctrl+", "Alt+", "Shift+"})
            addRange(prefix, '0', '9');
        return list;
    }();
    return choices;
}
