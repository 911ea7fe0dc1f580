// Records each time the program begins to register its hot keys, which tells a test that it is up.
#include "Imports.h"

namespace {

BOOL WINAPI Unregister(HWND window, int id)
{
    constexpr int FirstHotkeyId = 31001;
    if (id == FirstHotkeyId)
        RecordCall("HotkeysReset");
    return UnregisterHotKey(window, id);
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("UnregisterHotKey", Unregister);
}

} // namespace
