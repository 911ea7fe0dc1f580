// What keeps every path that is served or written inside the shared folder.
#pragma once

#include "platform/Files.h"

#include <optional>

struct TSharedPath {
    std::string Full;     // Ends in a separator when the request names a folder.
    std::string Relative; // From the root, with "/" between the names and at neither end; empty for the root.
};

// Nothing for a path that leaves the root, names a device or a stream, is not UTF-8, or has a reparse point anywhere
// on it from the drive down. What it names need not exist. Its names are kept as they were given, even those that
// Windows would trim when it opens them.
std::optional<TSharedPath> ResolveInsideRoot(std::string_view root, std::string_view relative);

// Whether what is open is what the path names, apart from case, inside the root: not what a short name stands for,
// nor what a name leads to once Windows has trimmed it, nor anything that a link leads to.
bool IsOpenedAsNamed(HANDLE opened, const TSharedPath& path, std::string_view root);

// Whether Windows opens it by this path. Without the opt-in to long paths, which needs a policy that few computers
// have, a path must stay below MAX_PATH, and a folder's with room for the pattern that lists it.
bool FitsPathLimit(std::string_view full, bool isFolder);

// Whether a child of a shared folder is shown: it is no dot file, and a request could reach it under its name.
bool IsListed(const TFolderEntry& entry, std::string_view folder);
// Whether every name on the path is one that a folder page may list. With the path limit and IsOpenedAsNamed, it
// keeps what is served to what the pages list.
bool HasShareableNames(const TSharedPath& path);

// For a name as it was sent, before Windows strips its trailing dots and blanks. A name with characters that change
// the direction of text is refused too, because it would not look like what it is.
bool ValidUploadName(std::string_view name);
