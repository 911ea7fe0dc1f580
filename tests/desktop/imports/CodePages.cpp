// Wine has no GB18030. Its two-byte characters are those of GBK, which Wine has.
#include "Imports.h"

namespace {

int WINAPI ToWideChar(UINT codePage, DWORD flags, LPCCH bytes, int byteCount, LPWSTR text, int textLength)
{
    constexpr UINT Gb18030 = 54936, Gbk = 936;
    return MultiByteToWideChar(codePage == Gb18030 ? Gbk : codePage, flags, bytes, byteCount, text, textLength);
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("MultiByteToWideChar", ToWideChar);
}

} // namespace
