// The characters that set the direction of the text around them. One of them can make a name lie about itself: a
// file called "\u202Egnp.exe" is shown as "exe.png".
#pragma once

#include <string>
#include <string_view>

bool HasBidiControl(std::string_view text);
// Each of them written out, as "[U+202E]", so that what is shown reads in the order in which it is stored.
std::string ShowBidiControls(std::string_view text);
