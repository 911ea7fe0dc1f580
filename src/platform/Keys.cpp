#include "platform/Keys.h"

#include "platform/Format.h"
#include "platform/Text.h"

#include <windows.h>

namespace {

struct TKeyName {
    int Key;
    std::string_view Name;
};

constexpr TKeyName KeyNames[] = {
    {VK_RETURN, "Enter"},  {VK_ESCAPE, "Esc"},  {VK_SPACE, "Space"},  {VK_TAB, "Tab"},   {VK_BACK, "Backspace"},
    {VK_INSERT, "Insert"}, {VK_SHIFT, "Shift"}, {VK_CONTROL, "Ctrl"}, {VK_MENU, "Alt"},  {VK_SNAPSHOT, "PrintScreen"},
    {VK_LEFT, "Left"},     {VK_RIGHT, "Right"}, {VK_UP, "Up"},        {VK_DOWN, "Down"},
};

std::string KeyName(int key)
{
    for (const auto& entry : KeyNames) {
        if (entry.Key == key)
            return std::string{entry.Name};
    }
    return key >= VK_F1 && key <= VK_F24 ? Format("F{}", key - VK_F1 + 1) : std::string(1, static_cast<char>(key));
}

} // namespace

TShiftState CurrentShiftState()
{
    // One call for the whole thread's key state, as GetKeyState reads it key by key; mouse moves ask for it.
    BYTE keys[256]{};
    if (!GetKeyboardState(keys))
        return {};
    const auto isDown = [&keys](int key) { return (keys[key] & 0x80) != 0; };
    return {isDown(VK_SHIFT), isDown(VK_MENU), isDown(VK_CONTROL), isDown(VK_LWIN) || isDown(VK_RWIN)};
}

std::string ShortCutToText(TShortCut shortcut)
{
    if (!shortcut.Key)
        return {};
    const auto& held = shortcut.Shift;
    return Format("{}{}{}{}{}", held.Ctrl ? "Ctrl+" : "", held.Alt ? "Alt+" : "", held.Shift ? "Shift+" : "",
                  held.Win ? "Win+" : "", KeyName(shortcut.Key));
}

int ParseKeyName(std::string_view name)
{
    const auto text = AsciiUpper(Trim(name));
    if (text.size() == 1)
        return static_cast<unsigned char>(text[0]);
    if (text.starts_with('F')) {
        const int number = ParseInt(std::string_view{text}.substr(1)).value_or(0);
        return number >= 1 && number <= 24 ? VK_F1 + number - 1 : 0;
    }
    for (const auto& entry : KeyNames) {
        if (SameText(entry.Name, text))
            return entry.Key;
    }
    return 0;
}
