// Stands in for python.exe: runs "-I -s SCRIPT ARGUMENT…" in Linux's Python. Wine gives no handle or pipe to a Linux
// process, so a socket carries its output, and its closing ends either side.
#include "platform/Sockets.h"

#include "platform/CommandLine.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <cstdio>

std::string_view Bootstrap();

namespace {

// Any other argument stays as it is.
std::string AsLinuxPath(const std::string& argument)
{
    char* (*convert)(const wchar_t*) = nullptr;
    if (argument.find(":\\") != 1 || !BindExport(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name", convert))
        return argument;
    return CheckWin32(convert(Widen(argument).c_str()));
}

void StartPython(int port, std::span<const std::string> scriptAndArguments)
{
    std::string command = "/usr/bin/python3 -I -s -B -c " + QuoteArgument(Bootstrap()) + ' ' + std::to_string(port) +
                          ' ' + QuoteArgument(AsLinuxPath(JoinPath(ProgramFolder(), "Lib\\site-packages")));
    for (const auto& argument : scriptAndArguments)
        command += ' ' + QuoteArgument(AsLinuxPath(argument));
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION process;
    CheckWin32(CreateProcessW(L"Z:\\usr\\bin\\python3", Widen(command).data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process));
}

} // namespace

int main()
try {
    const std::span parameters = CommandLineParameters();
    if (parameters.size() < 3 || parameters[0] != "-I" || parameters[1] != "-s")
        throw EUserError("usage: python -I -s SCRIPT [ARGUMENT...]");

    const TWinsock winsock;
    const auto listener = OpenSocket();
    CheckWin32(BindSocket(listener.get(), LoopbackAddress(0)) && listen(listener.get(), 1) == 0);
    StartPython(LocalPort(listener.get()), parameters.subspan(2));

    const TUniqueSocket python{accept(listener.get(), nullptr, nullptr)};
    char bytes[16384];
    DWORD written;
    for (int count; (count = recv(python.get(), bytes, sizeof bytes, 0)) > 0;)
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count, &written, nullptr);
} catch (const std::exception& error) {
    std::fputs(error.what(), stderr);
    return 2;
}
