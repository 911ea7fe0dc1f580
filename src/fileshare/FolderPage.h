// The web page of one shared folder: the files under web/, filled in for it.
#pragma once

#include "platform/Files.h"

#include <span>

// folder is a resolved relative path (TSharedPath::Relative), and entries are its children in any order.
std::string BuildSharePage(std::string_view folder, std::string_view token, std::span<const TFolderEntry> entries,
                           bool uploadAllowed, bool chatEnabled);
