#include "settings/ShellFileActions.h"

#include "platform/Com.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "platform/Text.h"

#include <ole2.h>
#include <shellapi.h>
#include <shobjidl.h>

namespace {

void CheckRecycling(HRESULT result)
{
    if (SUCCEEDED(result))
        return;
    if (result == HRESULT_FROM_WIN32(HRESULT_CODE(result)))
        throw EUserError("无法移入回收站：" + SystemErrorText(HRESULT_CODE(result)));
    throw EUserError(Format("Windows 回收站操作失败（0x{:08X}）。", static_cast<uint32_t>(result)));
}

bool IsOnFixedDrive(const std::wstring& path)
{
    std::wstring volume(32768, L'\0');
    return GetVolumePathNameW(path.c_str(), volume.data(), volume.size()) &&
           GetDriveTypeW(volume.c_str()) == DRIVE_FIXED;
}

} // namespace

void RecycleMediaFile(HWND owner, std::string_view path)
{
    const auto file = Widen(FullPath(path));
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw EUserError("文件已不存在。");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw EUserError("只能删除列表中的媒体文件。");
    if (!IsOnFixedDrive(file))
        throw EUserError("此位置不支持安全回收，文件未删除。");

    CheckRecycling(OleInitialize(nullptr));
    const TScopeExit uninitialize{[] { OleUninitialize(); }};
    ComPtr<IFileOperation> operation;
    CheckRecycling(CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&operation)));
    CheckRecycling(operation->SetOwnerWindow(owner));
    CheckRecycling(operation->SetOperationFlags(FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI |
                                                FOF_WANTNUKEWARNING | FOFX_RECYCLEONDELETE | FOFX_EARLYFAILURE |
                                                FOFX_ADDUNDORECORD));
    ComPtr<IShellItem> item;
    CheckRecycling(SHCreateItemFromParsingName(file.c_str(), nullptr, IID_PPV_ARGS(&item)));
    CheckRecycling(operation->DeleteItem(item.Get(), nullptr));

    const HRESULT performed = operation->PerformOperations();
    BOOL aborted = TRUE;
    const HRESULT asked = operation->GetAnyOperationsAborted(&aborted);
    CheckRecycling(performed);
    CheckRecycling(asked);
    if (aborted)
        throw EUserError("删除已取消，文件未移入回收站。");
    if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES)
        throw EUserError("文件未移入回收站，请重试。");
}

void ShellOpenFile(HWND owner, std::string_view path, TShellVerb verb)
{
    const bool properties = verb == TShellVerb::Properties;
    const auto file = Widen(FullPath(path));
    SHELLEXECUTEINFOW request{.cbSize = sizeof request,
                              .fMask = ULONG(SEE_MASK_FLAG_NO_UI | (properties ? SEE_MASK_INVOKEIDLIST : 0)),
                              .hwnd = owner,
                              .lpVerb = properties ? L"properties" : L"open",
                              .lpFile = file.c_str(),
                              .nShow = SW_SHOWNORMAL};
    if (!ShellExecuteExW(&request)) {
        const auto reason = SystemErrorText(GetLastError());
        throw EUserError("无法打开文件：" + reason);
    }
}

void ShellLaunch(HWND owner, std::string_view target, std::string_view parameters, std::string_view folder)
{
    ShellExecuteW(owner, L"open", Widen(target).c_str(), parameters.empty() ? nullptr : Widen(parameters).c_str(),
                  folder.empty() ? nullptr : Widen(folder).c_str(), SW_SHOWNORMAL);
}
