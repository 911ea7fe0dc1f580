// While C:\disk-full exists, flushing an upload's temporary file fails as it does on a full disk.
#include "Imports.h"

#include "platform/Files.h"

namespace {

bool IsUpload(HANDLE file)
{
    wchar_t path[MAX_PATH] = L"";
    GetFinalPathNameByHandleW(file, path, MAX_PATH, 0);
    return std::wstring_view{path}.ends_with(L".part");
}

BOOL WINAPI Flush(HANDLE file)
{
    if (!FileExists("C:\\disk-full") || !IsUpload(file))
        return FlushFileBuffers(file);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("FlushFileBuffers", Flush);
}

} // namespace
