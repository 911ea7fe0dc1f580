// Records what is done to the system's cursors, and supplies the three that Wine lacks. SetSystemCursor refuses the id
// that the variable STANDIN_REFUSED_CURSOR holds.
#include "Imports.h"

#include "platform/Handles.h"
#include "platform/Paths.h"

namespace {

BOOL WINAPI SetSystem(HCURSOR cursor, DWORD id)
{
    ICONINFO info;
    if (!GetIconInfo(cursor, &info))
        return FALSE;
    const TUniqueGdi<HBITMAP> mask{info.hbmMask}, colors{info.hbmColor};
    if (info.fIcon || EnvironmentValue("STANDIN_REFUSED_CURSOR") == std::to_string(id))
        return FALSE;
    BITMAP bitmap{};
    GetObjectW(mask.get(), sizeof bitmap, &bitmap);
    RecordCall("SetSystemCursor", {{"id", id}, {"size", bitmap.bmWidth}, {"hotspot", {info.xHotspot, info.yHotspot}}});
    DestroyCursor(cursor);
    return TRUE;
}

BOOL WINAPI SystemParameters(UINT action, UINT parameter, void* data, UINT flags)
{
    if (action != SPI_SETCURSORS)
        return SystemParametersInfoW(action, parameter, data, flags);
    RecordCall("ReloadCursors");
    return parameter == 0 && !data;
}

HCURSOR WINAPI Load(HINSTANCE module, LPCWSTR name)
{
    const auto id = reinterpret_cast<ULONG_PTR>(name);
    const bool missing = !module && (id == 32631 || id == 32671 || id == 32672);
    return LoadCursorW(module, missing ? IDC_ARROW : name);
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("SetSystemCursor", SetSystem);
    ReplaceImport("SystemParametersInfoW", SystemParameters);
    ReplaceImport("LoadCursorW", Load);
}

} // namespace
