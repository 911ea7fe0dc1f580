#include "settings/SessionFolders.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"

namespace {

constexpr auto OwnerFileName = ".owner";

std::string SessionsFolder()
{
    return JoinPath(FolderOf(GetConfigFilePath()), "Sessions");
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

TSessionFolder::TSessionFolder(std::string_view kind)
    : m_path(JoinPath(SessionsFolder(), Format("{}-{}", kind, NewGuidText())))
{
    try {
        ForceFolders(m_path);
        m_owner = OpenFileHandle(JoinPath(m_path, OwnerFileName), GENERIC_WRITE, 0, CREATE_NEW,
                                 FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE);
    } catch (const ESystemError&) {
        throw EUserError("无法创建临时工作目录。");
    }
}

void RemoveOrphanedSessionFolders()
{
    const auto sessions = SessionsFolder();
    for (const auto& entry : ListFolder(sessions)) {
        const auto folder = JoinPath(sessions, entry.Name);
        if (entry.IsFolder() && !(entry.Attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !IsOwned(folder))
            RemoveTree(folder);
    }
}
