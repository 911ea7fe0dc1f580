// Remembers a window's display affinity, as the window property "StandIn.Affinity". Captures still show the window.
#include "Imports.h"

namespace {

constexpr auto Property = L"StandIn.Affinity";

BOOL WINAPI SetAffinity(HWND window, DWORD affinity)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || GetAncestor(window, GA_ROOT) != window) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return SetPropW(window, Property, ULongToHandle(affinity));
}

BOOL WINAPI GetAffinity(HWND window, DWORD* affinity)
{
    *affinity = HandleToULong(GetPropW(window, Property));
    return IsWindow(window);
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("SetWindowDisplayAffinity", SetAffinity);
    ReplaceImport("GetWindowDisplayAffinity", GetAffinity);
}

} // namespace
