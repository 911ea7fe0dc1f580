// Sections that keep a record of each file being written, {"files": [{"path": …}, …]}, so that the next start can
// deal with what a run that died left behind.
#pragma once

#include "platform/Json.h"

#include <string>
#include <string_view>

// How a record keeps its path: in portable mode a path inside the program's folder can move with it, or the full
// path, for a record that must not name what lies elsewhere once the folder has moved.
enum class TRecordedPath { MovesWithProgram, Full };

// Replaces the file's record, the stored path first and then the given members.
void AddFileRecord(std::string_view section, const std::string& path, const TJson& members = TJson::object(),
                   TRecordedPath recorded = TRecordedPath::MovesWithProgram);
void RemoveFileRecord(std::string_view section, const std::string& path);
// The full path of a record's member.
std::string RecordedPath(const TJson& record, std::string_view key = "path");
