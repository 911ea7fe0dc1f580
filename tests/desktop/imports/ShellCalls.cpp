// Records the tray icon's hints and balloons, and what the program asks the shell to open; nothing is opened.
#include "Imports.h"

#include "platform/Text.h"

#include <shellapi.h>

namespace {

std::string TextOrEmpty(const wchar_t* text)
{
    return text ? Narrow(text) : std::string{};
}

BOOL WINAPI NotifyIcon(DWORD action, NOTIFYICONDATAW* data)
{
    if (action == NIM_ADD || action == NIM_DELETE)
        RecordCall(action == NIM_ADD ? "TrayAdd" : "TrayDelete",
                   {{"window", reinterpret_cast<intptr_t>(data->hWnd)}, {"message", data->uCallbackMessage}});
    if (action != NIM_SETVERSION && (data->uFlags & NIF_TIP))
        RecordCall("TrayHint", {{"text", Narrow(data->szTip)}});
    if (data->uFlags & NIF_INFO)
        RecordCall("Balloon", {{"title", Narrow(data->szInfoTitle)}, {"text", Narrow(data->szInfo)}});
    return Shell_NotifyIconW(action, data);
}

HINSTANCE WINAPI Execute(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, INT)
{
    RecordCall("ShellExecute", {{"verb", TextOrEmpty(verb)},
                                {"file", TextOrEmpty(file)},
                                {"parameters", TextOrEmpty(parameters)},
                                {"folder", TextOrEmpty(folder)}});
    return reinterpret_cast<HINSTANCE>(42); // Above 32: success.
}

BOOL WINAPI ExecuteEx(SHELLEXECUTEINFOW* request)
{
    if (request->cbSize != sizeof *request) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (GetFileAttributesW(request->lpFile) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    request->hInstApp =
        Execute(nullptr, request->lpVerb, request->lpFile, request->lpParameters, request->lpDirectory, 0);
    return TRUE;
}

// The items of a native menu cannot be read from another process.
BOOL WINAPI TrackMenu(HMENU menu, UINT flags, int x, int y, HWND owner, TPMPARAMS* parameters)
{
    auto items = TJson::array();
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        wchar_t caption[256] = L"";
        GetMenuStringW(menu, position, caption, std::size(caption), MF_BYPOSITION);
        const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        items.push_back({{"caption", Narrow(caption)},
                         {"checked", (state & MF_CHECKED) != 0},
                         {"enabled", (state & (MF_GRAYED | MF_DISABLED)) == 0}});
    }
    RecordCall("PopupMenu", {{"items", items}});
    return TrackPopupMenuEx(menu, flags, x, y, owner, parameters);
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("Shell_NotifyIconW", NotifyIcon);
    ReplaceImport("ShellExecuteW", Execute);
    ReplaceImport("ShellExecuteExW", ExecuteEx);
    ReplaceImport("TrackPopupMenuEx", TrackMenu);
}

} // namespace
