// An INI-like view of one section of config.json: values by group and key.
#pragma once

#include "platform/Json.h"

// The section is read once, on construction. A value that is missing or cannot be read as the type gives the
// fallback; numbers and booleans may be stored as text.
class TJsonSettings {
public:
    explicit TJsonSettings(std::string section);

    std::string ReadString(std::string_view group, std::string_view key, std::string_view fallback) const;
    int64_t ReadInt64(std::string_view group, std::string_view key, int64_t fallback) const;
    int ReadInteger(std::string_view group, std::string_view key, int fallback) const;
    // Also the fallback for a value outside the range.
    int ReadInteger(std::string_view group, std::string_view key, int fallback, int lowest, int highest) const;
    bool ReadBool(std::string_view group, std::string_view key, bool fallback) const;

    // Seen by this view at once, and by the file after UpdateFile.
    void Write(std::string_view group, std::string_view key, const TJson& value);
    // Merges the keys written into what the file holds now.
    void UpdateFile();

private:
    std::string m_section;
    TJson m_data;
    TJson m_changes = TJson::object();
};
