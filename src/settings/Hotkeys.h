// The texts of global hot keys, such as "Ctrl+Alt+A". An empty text means no hot key.
#pragma once

#include "platform/Keys.h"

#include <optional>
#include <vector>

// Nothing for a text that is not a hot key that we can register.
std::optional<TShortCut> ParseHotkey(std::string_view text);
// False when either does not parse.
bool SameHotkey(std::string_view a, std::string_view b);
// A menu caption with the hot key, if it is one, after a tab.
std::string FormatHotkey(std::string_view caption, std::string_view hotkey);

// Between the stored text and the item of a choice box.
std::string HotkeyDisplayText(std::string_view hotkey);
std::string HotkeyFromDisplayText(std::string_view text);
// The items of a choice box.
const std::vector<std::string>& HotkeyChoices();
