#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Guid.h"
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
    TFileReplacement file{std::string{path}};
    file.Write(bytes, incompleteMessage);
    file.Commit();
}

TFileReplacement::TFileReplacement(std::string target, TNaming naming) : m_target(std::move(target))
{
    if (naming == TNaming::Fixed) {
        m_temporary = m_target + ".tmp";
        m_file = OpenFileHandle(m_temporary, GENERIC_WRITE, 0, CREATE_ALWAYS);
        return;
    }
    for (int attempt = 0;; ++attempt) {
        m_temporary = Format("{}.{}.tmp", m_target, NewHexToken().substr(0, 8));
        m_file = TUniqueHandle{CreateFileW(Widen(m_temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (m_file)
            return;
        if (constexpr int Attempts = 4; GetLastError() != ERROR_FILE_EXISTS || attempt + 1 == Attempts)
            ThrowLastError();
    }
}

TFileReplacement::~TFileReplacement()
{
    m_file.reset();
    if (!m_committed)
        TryDeleteFile(m_temporary);
}

void TFileReplacement::Write(std::string_view bytes, std::string_view incompleteMessage)
{
    while (!bytes.empty()) {
        DWORD count = 0;
        CheckWin32(WriteFile(m_file.get(), bytes.data(), ChunkSize(bytes.size()), &count, nullptr));
        if (count == 0)
            throw EUserError(std::string{incompleteMessage});
        bytes.remove_prefix(count);
    }
}

void TFileReplacement::Finish()
{
    if (m_file) {
        CheckWin32(FlushFileBuffers(m_file.get()));
        m_file.reset();
    }
}

void TFileReplacement::Commit()
{
    Finish();
    const auto target = Widen(m_target), temporary = Widen(m_temporary);
    // One rename, which leaves the old file or the new one under the name. ReplaceFileW would keep the old file's
    // attributes and security, but it may move the old file aside first, and a crash then would leave neither.
    CheckWin32(MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    m_committed = true;
}

TFileIdentity FileIdentityOf(const BY_HANDLE_FILE_INFORMATION& information)
{
    return {information.dwVolumeSerialNumber, uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

std::optional<TFileIdentity> FileIdentityOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information))
        return std::nullopt;
    return FileIdentityOf(information);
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
