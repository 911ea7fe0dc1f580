#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

DWORD ChunkSize(size_t remaining)
{
    constexpr size_t LargestChunk = 16 << 20;
    return static_cast<DWORD>(std::min(remaining, LargestChunk));
}

} // namespace

bool FileExists(std::string_view path)
{
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(std::string_view path)
{
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ForceFolders(std::string_view path)
{
    if (FolderExists(path))
        return;
    const auto folder = WithoutTrailingSeparator(path);
    if (const auto parent = FolderOf(folder); !parent.empty() && parent != folder)
        ForceFolders(parent);
    const auto wide = Widen(folder);
    if (CreateDirectoryW(wide.c_str(), nullptr))
        return;
    const DWORD error = GetLastError();
    if (!FolderExists(folder))
        throw ESystemError(error);
}

TUniqueHandle OpenFileHandle(std::string_view path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags)
{
    const auto wide = Widen(path);
    return CheckWin32(TUniqueHandle{CreateFileW(wide.c_str(), access, sharing, nullptr, disposition, flags, nullptr)});
}

std::string ReadFileBytes(std::string_view path, std::string_view incompleteMessage)
{
    const auto file =
        OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    LARGE_INTEGER size;
    CheckWin32(GetFileSizeEx(file.get(), &size));
    std::string bytes(size.QuadPart, '\0');
    for (size_t done = 0; done < bytes.size();) {
        DWORD count = 0;
        CheckWin32(ReadFile(file.get(), bytes.data() + done, ChunkSize(bytes.size() - done), &count, nullptr));
        if (count == 0)
            throw EUserError(std::string{incompleteMessage});
        done += count;
    }
    return bytes;
}

void WriteFileBytes(std::string_view path, std::string_view bytes, std::string_view incompleteMessage)
{
    const auto file = OpenFileHandle(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    while (!bytes.empty()) {
        DWORD count = 0;
        CheckWin32(WriteFile(file.get(), bytes.data(), ChunkSize(bytes.size()), &count, nullptr));
        if (count == 0)
            throw EUserError(std::string{incompleteMessage});
        bytes.remove_prefix(count);
    }
    CheckWin32(FlushFileBuffers(file.get()));
}

std::optional<TFileIdentity> FileIdentityOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information))
        return std::nullopt;
    return TFileIdentity{information.dwVolumeSerialNumber,
                         uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

std::optional<std::string> FinalPathOf(HANDLE file)
{
    constexpr DWORD LongestPath = 32768;
    std::wstring path(LongestPath, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, path.data(), LongestPath, 0);
    if (length == 0 || length >= LongestPath)
        return std::nullopt;
    return Narrow({path.data(), length});
}

bool TryDeleteFile(std::string_view path)
{
    return DeleteFileW(Widen(path).c_str());
}

std::vector<TFolderEntry> ListFolder(std::string_view folder, std::string_view pattern)
{
    std::vector<TFolderEntry> entries;
    WIN32_FIND_DATAW found;
    const TUniqueSearch search{FindFirstFileExW(Widen(JoinPath(folder, pattern)).c_str(), FindExInfoBasic, &found,
                                                FindExSearchNameMatch, nullptr, 0)};
    for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.get(), &found)) {
        auto name = Narrow(found.cFileName);
        if (name != "." && name != "..")
            entries.push_back({std::move(name), found.dwFileAttributes,
                               uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow,
                               FromFileTime(found.ftLastWriteTime)});
    }
    return entries;
}
