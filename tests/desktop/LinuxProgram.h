// Runs a Linux program on behalf of a stand-in. Wine gives no handle or pipe to a Linux process, so a socket carries
// its output, and its closing ends either side.
#pragma once

#include "platform/Sockets.h"

#include "platform/CommandLine.h"
#include "platform/Errors.h"
#include "platform/Text.h"

// The program gets the leading arguments, the port of 127.0.0.1 to connect to, and the trailing ones. Returns when it
// has closed the connection.
inline void RunLinuxProgram(const std::string& path, std::vector<std::string> leading,
                            std::span<const std::string> trailing)
{
    const TWinsock winsock;
    const auto listener = OpenSocket();
    CheckWin32(BindSocket(listener.get(), LoopbackAddress(0)) && listen(listener.get(), 1) == 0);

    leading.push_back(std::to_string(LocalPort(listener.get())));
    leading.insert(leading.end(), trailing.begin(), trailing.end());
    auto command = QuoteArgument(path);
    for (const auto& argument : leading)
        command += ' ' + QuoteArgument(argument);
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION process;
    CheckWin32(CreateProcessW(Widen("Z:" + path).c_str(), Widen(command).data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process));

    const TUniqueSocket program{accept(listener.get(), nullptr, nullptr)};
    char bytes[16384];
    DWORD written;
    for (int count; (count = recv(program.get(), bytes, sizeof bytes, 0)) > 0;)
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count, &written, nullptr);
}
