// The sections of config.json, each owned by one module. Nothing is kept in memory, and any thread may call these.
#pragma once

#include "platform/Json.h"

#include <functional>

// Null when there is none. While config.json cannot be read, its backup answers.
TJson ReadConfigSection(std::string_view name);
// An empty object for anything that is not an object.
TJson ReadConfigSectionObject(std::string_view name);

// These leave the other sections as the file has them, and fail without a change when it cannot be read.
void WriteConfigSection(std::string_view name, const TJson& value);
// Reads, changes and writes a section (null when missing) under one lock.
void UpdateConfigSection(std::string_view name, const std::function<void(TJson& section)>& change);
