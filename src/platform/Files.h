// Files and folders. Failures throw the system's error unless a function says otherwise.
#pragma once

#include "platform/DateTime.h"
#include "platform/Handles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Creates a folder and its missing parents.
void ForceFolders(std::string_view path);

TUniqueHandle OpenFileHandle(std::string_view path, DWORD access, DWORD sharing, DWORD disposition,
                             DWORD flags = FILE_ATTRIBUTE_NORMAL);

// Shares the file with readers, writers and deleters. Throws incompleteMessage when it ends early.
std::string ReadFileBytes(std::string_view path, std::string_view incompleteMessage = "文件读取不完整");
// Writes the file through a TFileReplacement: the file there before stays whole until the new one is.
void WriteFileBytes(std::string_view path, std::string_view bytes,
                    std::string_view incompleteMessage = "文件写入不完整");

// What tells one file or folder from another, whatever path, link or drive letter led to it.
struct TFileIdentity {
    DWORD Volume = 0;
    uint64_t Index = 0;
    bool operator==(const TFileIdentity&) const = default;
};
// Nothing when the system does not tell.
std::optional<TFileIdentity> FileIdentityOf(HANDLE file);
TFileIdentity FileIdentityOf(const BY_HANDLE_FILE_INFORMATION& information);
// The path by which the system knows an open file, after links, short names and substituted drives, as "\\?\"
// and a drive or "UNC\" followed by the rest. Nothing when it has none.
std::optional<std::string> FinalPathOf(HANDLE file);

// A new version of a file, written beside it and put in its place in one step, so that a crash at any moment leaves
// the old file or the new one, whole. Destroyed before Commit, it removes what it wrote and leaves the old file alone.
class TFileReplacement {
public:
    enum class TNaming {
        Unique, // "<target>.<8 hexadecimal digits>.tmp", created new: nothing that is there is touched.
        Fixed,  // "<target>.tmp", overwritten: for a file of ours whose writers take turns, so a crash leaves one.
    };

    explicit TFileReplacement(std::string target, TNaming naming = TNaming::Unique);
    TFileReplacement(const TFileReplacement&) = delete;
    ~TFileReplacement();

    const std::string& TemporaryPath() const { return m_temporary; }
    void Write(std::string_view bytes, std::string_view incompleteMessage = "文件写入不完整");
    // Flushes the new version to the disk and closes it; it can be read at TemporaryPath then.
    void Finish();
    // Finishes, and puts the new version in the target's place; it has the attributes and security of a new file.
    void Commit();

private:
    std::string m_target, m_temporary;
    TUniqueHandle m_file;
    bool m_committed = false;
};

// Best effort; false when the file could not be deleted.
bool TryDeleteFile(std::string_view path);

struct TFolderEntry {
    std::string Name;
    DWORD Attributes = 0;
    uint64_t Size = 0;
    TUtcTime Modified;

    bool IsFolder() const { return Attributes & FILE_ATTRIBUTE_DIRECTORY; }
};

// Without "." and "..". A folder that cannot be listed is empty.
std::vector<TFolderEntry> ListFolder(std::string_view folder, std::string_view pattern = "*");
