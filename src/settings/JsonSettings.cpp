/*
 * Reads values from a snapshot of the section and records writes separately, so that saving
 * touches only the keys written. The typed readers all go through ReadString, which makes text of
 * whatever is stored. UpdateFile applies the recorded writes to the section as the file has it
 * then, so keys changed elsewhere since the snapshot survive.
 */
#include "settings/JsonSettings.h"

#include "platform/Text.h"
#include "settings/ConfigStore.h"

// The data is read with m_section, not the moved-from parameter; this relies on m_section being
// declared before m_data.
TJsonSettings::TJsonSettings(std::string section)
    : m_section(std::move(section)), m_data(ReadConfigSectionObject(m_section))
{}

std::string TJsonSettings::ReadString(std::string_view group, std::string_view key, std::string_view fallback) const
{
    const TJson* values = FindJsonMember(m_data, group);
    const TJson* value = values ? FindJsonMember(*values, key) : nullptr;
    // Null, objects and arrays count as missing. Other values become text: true gives "True", and
    // the number 15 gives "15".
    if (!value || value->is_null() || value->is_structured())
        return std::string{fallback};
    if (value->is_boolean())
        return value->get<bool>() ? "True" : "False";
    return value->is_string() ? value->get<std::string>() : DumpJson(*value);
}

int64_t TJsonSettings::ReadInt64(std::string_view group, std::string_view key, int64_t fallback) const
{
    return ParseInt64(ReadString(group, key, {})).value_or(fallback);
}

int TJsonSettings::ReadInteger(std::string_view group, std::string_view key, int fallback) const
{
    return ParseInt(ReadString(group, key, {})).value_or(fallback);
}

int TJsonSettings::ReadInteger(std::string_view group, std::string_view key, int fallback, int lowest,
                               int highest) const
{
    const int value = ReadInteger(group, key, fallback);
    // A value out of range is not clamped: 30 in a range of 40 to 100 with a fallback of 90 gives
    // 90. The fallback itself is not checked.
    return value >= lowest && value <= highest ? value : fallback;
}

bool TJsonSettings::ReadBool(std::string_view group, std::string_view key, bool fallback) const
{
    const auto text = AsciiLower(Trim(ReadString(group, key, {})));
    if (text == "true" || text == "1" || text == "yes" || text == "on")
        return true;
    if (text == "false" || text == "0" || text == "no" || text == "off")
        return false;
    return fallback;
}

void TJsonSettings::Write(std::string_view group, std::string_view key, const TJson& value)
{
    // The snapshot is changed for later reads, the separate record for UpdateFile.
    for (TJson* section : {&m_changes, &m_data})
        SetJsonMember(EnsureJsonObjectMember(*section, group), key, value);
}

void TJsonSettings::UpdateFile()
{
    if (m_changes.empty())
        return;
    UpdateConfigSection(m_section, [this](TJson& section) {
        if (!section.is_object())
            section = TJson::object();
        for (const auto& group : m_changes.items()) {
            for (const auto& change : group.value().items())
                SetJsonMember(EnsureJsonObjectMember(section, group.key()), change.key(), change.value());
        }
    });
    // Cleared only after the update has returned; if it throws, the changes remain for another
    // try.
    m_changes = TJson::object();
}
