#include "settings/SessionFolders.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Locks.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"

namespace {

constexpr auto OwnerFileName = ".owner";
constexpr std::chrono::milliseconds LockTimeout{10'000};

std::string SessionsFolder()
{
    return JoinPath(FolderOf(GetConfigFilePath()), "Sessions");
}

// By the folder's final path, so that every spelling of it (a short name, another case, a link) has the same lock.
std::string FinalPathOf(const std::string& folder)
{
    const auto handle = OpenFileHandle(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS);
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = CheckWin32(GetFinalPathNameByHandleW(
            handle.get(), path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED));
        const bool fits = length < path.size();
        path.resize(length);
        if (fits)
            return Narrow(path);
    }
}

// While the owner has its file open, nobody else may open it.
bool IsOwned(const std::string& folder)
{
    const TUniqueHandle owner{CreateFileW(Widen(JoinPath(folder, OwnerFileName)).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    return !owner && GetLastError() == ERROR_SHARING_VIOLATION;
}

// Best effort: what cannot be removed now stays for the next start.
void RemoveTree(const std::string& folder)
{
    for (const auto& entry : ListFolder(folder)) {
        const auto path = JoinPath(folder, entry.Name);
        if (entry.IsFolder() && !(entry.Attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            RemoveTree(path);
        else if (entry.IsFolder())
            RemoveDirectoryW(Widen(path).c_str()); // A link: the folder it leads to is not ours.
        else
            TryDeleteFile(path);
    }
    RemoveDirectoryW(Widen(folder).c_str());
}

} // namespace

std::optional<THeldMutex> LockSessionFolders()
{
    const auto sessions = SessionsFolder();
    ForceFolders(sessions);
    return WaitForNamedMutex(PathLockName("Local\\Vendrel.Sessions.", FinalPathOf(sessions)), LockTimeout);
}

TSessionFolder::TSessionFolder(std::string_view kind)
    : m_path(JoinPath(SessionsFolder(), Format("{}-{}", kind, NewGuidText())))
{
    try {
        const auto lock = LockSessionFolders();
        if (!lock)
            throw EUserError("无法创建临时工作目录。");
        CheckWin32(CreateDirectoryW(Widen(m_path).c_str(), nullptr));
        m_owner = OpenFileHandle(JoinPath(m_path, OwnerFileName), GENERIC_WRITE, 0, CREATE_NEW,
                                 FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE);
    } catch (const ESystemError&) {
        throw EUserError("无法创建临时工作目录。");
    }
}

void RemoveOrphanedSessionFolders()
{
    const auto sessions = SessionsFolder();
    if (!FolderExists(sessions))
        return;
    const auto lock = []() -> std::optional<THeldMutex> {
        try {
            return LockSessionFolders();
        } catch (const ESystemError&) {
            return std::nullopt; // It cannot be opened: then nothing in it can be removed either.
        }
    }();
    if (!lock)
        return; // Or another process has held it for long; what is left over stays for the next start.
    for (const auto& entry : ListFolder(sessions)) {
        const auto folder = JoinPath(sessions, entry.Name);
        if (entry.IsFolder() && !(entry.Attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !IsOwned(folder))
            RemoveTree(folder);
    }
}
