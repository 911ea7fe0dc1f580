// The one-time import of the INI and JSON files that older versions kept beside config.json.
#pragma once

#include "platform/Json.h"

// Builds a root from them. If there were any, saves it to path and moves them into a dated folder. The caller holds
// the config lock.
TJson MigrateLegacyConfig(const std::string& path);

// {section: {key: "text"}}
TJson ConvertIniToJson(std::string_view text);
