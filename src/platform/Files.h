// Files and folders. Failures throw the system's error unless a function says otherwise.
#pragma once

#include "platform/DateTime.h"
#include "platform/Handles.h"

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
// Replaces the file and flushes it to the disk.
void WriteFileBytes(std::string_view path, std::string_view bytes,
                    std::string_view incompleteMessage = "文件写入不完整");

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
