// Sections that keep a record of each file being written, {"files": [{"path": …}, …]}, so that the next start can
// deal with what a run that died left behind.
#pragma once

#include "platform/Json.h"

#include <string>
#include <string_view>

// Replaces the file's record, the stored path first and then the given members.
void AddFileRecord(std::string_view section, const std::string& path, const TJson& members = TJson::object());
void RemoveFileRecord(std::string_view section, const std::string& path);
// The full path of a record's member.
std::string RecordedPath(const TJson& record, std::string_view key = "path");
