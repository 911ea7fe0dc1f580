// The file that an upload fills before it gets its name. Section "share-uploads" lists each one while it exists, so
// that the next start can remove what a crash left.
#pragma once

#include "platform/Handles.h"

#include <string>
#include <string_view>

// Deleted with the object unless it has been moved. Failures throw.
class TTemporaryUpload {
public:
    explicit TTemporaryUpload(std::string root);
    ~TTemporaryUpload() { Discard(); }

    void Write(std::string_view bytes);
    void FlushAndClose();
    // Never replaces a file; false when it could not be moved.
    bool MoveTo(std::string_view path);

private:
    void Discard() noexcept;

    std::string m_root;
    std::string m_path;
    TUniqueHandle m_file;
};

// Deletes only files with a temporary upload's name that lie directly in their recorded root.
void RemoveOrphanedUploads();
