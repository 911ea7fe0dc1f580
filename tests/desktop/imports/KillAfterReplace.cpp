// A kill from outside at a chosen moment: while C:\kill-after-replace exists, the first file that MoveFileExW puts in
// place of another, whose name ends with the text of that file, ends the program as soon as it is there.
#include "Imports.h"

#include "platform/Files.h"
#include "platform/Text.h"

namespace {

constexpr auto Marker = "C:\\kill-after-replace";

BOOL WINAPI Move(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    const BOOL moved = MoveFileExW(from, to, flags);
    if (!moved || !(flags & MOVEFILE_REPLACE_EXISTING) || !to || !FileExists(Marker))
        return moved;
    const auto ending = ReadFileBytes(Marker);
    if (!ending.empty() && Narrow(to).ends_with(ending) && TryDeleteFile(Marker)) {
        RecordCall("KilledAfterReplace", {{"path", Narrow(to)}});
        TerminateProcess(GetCurrentProcess(), 9);
    }
    return moved;
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("MoveFileExW", Move);
}

} // namespace
