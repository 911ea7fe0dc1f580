// Records sounds in place of playing them.
#include "Imports.h"

#include <windows.h>

namespace {

BOOL WINAPI RecordBeep(UINT type)
{
    RecordCall("MessageBeep", {{"type", type}});
    return TRUE;
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("MessageBeep", RecordBeep);
}

} // namespace
