// What keeps every path that is served or written inside the shared folder.
#pragma once

#include "platform/Files.h"

#include <optional>

struct TSharedPath {
    std::string Full;
    std::string Relative; // From the root, with "/" between the names and at neither end; empty for the root.
};

// Nothing for a path that leaves the root, names a device or a stream, is not UTF-8, or has a reparse point anywhere
// on it from the drive down. What it names need not exist.
std::optional<TSharedPath> ResolveInsideRoot(std::string_view root, std::string_view relative);

// Whether the open file really lies in the root, whatever links led to it.
bool IsOpenedInsideRoot(HANDLE file, std::string_view root);

// Whether Windows opens it by this path. Without the opt-in to long paths, which needs a policy that few computers
// have, a path must stay below MAX_PATH, and a folder's with room for the pattern that lists it.
bool FitsPathLimit(std::string_view full, bool isFolder);

// Whether a child of a shared folder is shown: it is no dot file, and a request could reach it.
bool IsListed(const TFolderEntry& entry, std::string_view folder);
// Whether a path inside the root is one that the folder pages lead to; nothing else of the folder is served.
bool IsServed(const TSharedPath& path);

// For a name as it was sent, before Windows strips its trailing dots and blanks. A name with characters that change
// the direction of text is refused too, because it would not look like what it is.
bool ValidUploadName(std::string_view name);
