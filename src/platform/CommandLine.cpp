#include "platform/CommandLine.h"

#include "platform/Errors.h"
#include "platform/Scope.h"
#include "platform/Text.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

const std::vector<std::string>& CommandLineParameters()
{
    static const auto parameters = [] {
        int count = 0;
        wchar_t** arguments = CheckWin32(CommandLineToArgvW(GetCommandLineW(), &count));
        const TScopeExit release{[arguments] { LocalFree(arguments); }};
        std::vector<std::string> list;
        for (int i = 1; i < count; ++i)
            list.push_back(Narrow(arguments[i]));
        return list;
    }();
    return parameters;
}

bool HasSwitch(std::string_view name)
{
    return std::ranges::any_of(CommandLineParameters(), [name](std::string_view parameter) {
        return (parameter.starts_with('-') || parameter.starts_with('/')) && parameter.substr(1) == name;
    });
}

std::string QuoteArgument(std::string_view argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == argument.npos)
        return std::string{argument};
    // Backslashes are doubled only where a quote follows them.
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '"')
            quoted.append(backslashes + 1, '\\');
        backslashes = c == '\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    return quoted.append(backslashes, '\\') + '"';
}
