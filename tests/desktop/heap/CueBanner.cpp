// Wine's common controls copy an edit's cue banner with _wcsdup and free it with LocalFree, on a heap that never held
// it: once when the banner is replaced, once when the edit is destroyed. With "--free-here", this program makes the
// same kind of free itself, outside the edit, where the heap check has to report it.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <cwchar>

int main(int count, char** arguments)
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(edit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"first"));
    SendMessageW(edit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"second"));
    DestroyWindow(edit);
    if (count > 1 && std::strcmp(arguments[1], "--free-here") == 0)
        LocalFree(_wcsdup(L"here"));
    return 0;
}
