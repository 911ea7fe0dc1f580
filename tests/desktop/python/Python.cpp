// Stands in for python.exe: runs "-I -s SCRIPT ARGUMENT…" in Linux's Python.
#include "../LinuxProgram.h"

#include "platform/Paths.h"

#include <cstdio>

std::string_view Bootstrap();

namespace {

// Any other argument stays as it is.
std::string AsLinuxPath(const std::string& argument)
{
    char* (*convert)(const wchar_t*) = nullptr;
    // Only a path with a one-letter drive is converted: in "C:\a.py" the ":\" stands at index 1,
    // while "-x" and "\\server\a" pass unchanged. So does everything when kernel32 lacks this
    // export of Wine.
    if (argument.find(":\\") != 1 || !BindExport(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name", convert))
        return argument;
    return CheckWin32(convert(Widen(argument).c_str()));
}

} // namespace

int main()
try {
    const std::span parameters = CommandLineParameters();
    if (parameters.size() < 3 || parameters[0] != "-I" || parameters[1] != "-s")
        throw EUserError("usage: python -I -s SCRIPT [ARGUMENT...]");

    // This folder goes first, so the bootstrap code finds it ahead of the script; subspan(2) then
    // leaves out "-I" and "-s".
    std::vector arguments{AsLinuxPath(JoinPath(ProgramFolder(), "Lib\\site-packages"))};
    std::ranges::transform(parameters.subspan(2), std::back_inserter(arguments), AsLinuxPath);
    RunLinuxProgram("/usr/bin/python3", {"-I", "-s", "-B", "-c", std::string{Bootstrap()}}, arguments);
} catch (const std::exception& error) {
    std::fputs(error.what(), stderr);
    return 2;
}
