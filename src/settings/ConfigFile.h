// config.json as a file: its lock, reading it, and saving it atomically with a backup.
#pragma once

#include "platform/Handles.h"
#include "platform/Json.h"
#include "platform/Locks.h"

// Held by one thread of one process at a time; that thread may take it again.
using TConfigLock = THeldMutex;

TConfigLock LockConfigFile(const std::string& path);

// As UTF-8, from UTF-8 or from UTF-16 with a byte-order mark.
std::string DecodeConfigText(std::string_view bytes);
std::string ReadConfigText(const std::string& path);

// Nothing for a file that is missing or is not JSON. One that exists but cannot be read throws: its content may be
// perfectly good.
std::optional<TJson> LoadJsonFile(const std::string& path);
// The same for a file that must hold an object. A damaged one is kept as "<path>.corrupt-<hash of its bytes>".
std::optional<TJson> LoadJsonObjectFile(const std::string& path);

std::string BackupPathOf(const std::string& path);
TJson NewConfigRoot();

// The caller holds the lock. Whatever fails, the file has either its old or its new content.
void SaveJsonFileAtomic(const std::string& path, const TJson& root);

// "media-library" is another name for "mediaLibrary".
std::string NormalizeSectionName(std::string_view name);
