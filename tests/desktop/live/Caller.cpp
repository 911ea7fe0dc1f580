// Calls Castrelle.dll, which lies beside it, by ordinal. Each line of input is "stop", "poll", "unload" or a job to
// start, and is answered with a line of JSON. At the end of the input it exits, whatever is running.
#include "platform/Errors.h"
#include "platform/Handles.h"
#include "platform/LiveLibrary.h"
#include "platform/Text.h"

#include <iostream>

int main()
{
    TUniqueModule library{CheckWin32(LoadLibraryW(L"Castrelle.dll"))};
    decltype(Live_GetInfo)* getInfo;
    decltype(Live_Poll)* poll;
    decltype(Live_Stop)* stop;
    decltype(Live_Start)* start;
    CheckWin32(BindExport(library.get(), MAKEINTRESOURCEA(1), getInfo) &&
               BindExport(library.get(), MAKEINTRESOURCEA(2), poll) &&
               BindExport(library.get(), MAKEINTRESOURCEA(3), stop) &&
               BindExport(library.get(), MAKEINTRESOURCEA(4), start));

    for (std::string line; std::getline(std::cin, line);) {
        if (line == "unload") {
            library.reset();
            std::cout << "{}" << std::endl;
            continue;
        }
        if (line == "stop")
            stop();
        else if (line == "poll")
            poll();
        else
            start(Widen(line).c_str());
        std::wstring info(getInfo(nullptr, 0), L'\0');
        getInfo(info.data(), static_cast<uint32_t>(info.size()));
        std::cout << Narrow(info.c_str()) << std::endl;
    }
    library.release();
}
