// The program's own command line, and quoting for another's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Without the program's name.
const std::vector<std::string>& CommandLineParameters();

// A parameter that is "-" or "/" followed by exactly this name.
bool HasSwitch(std::string_view name);

// One argument, quoted so that CommandLineToArgvW gives it back unchanged.
std::string QuoteArgument(std::string_view argument);
