/*
 * Keeps at most one record per file in a section's "files" array. Adding and removing share one
 * routine, which drops the old record and appends the new one, if any, within a single locked
 * update.
 */
#include "settings/FileRecords.h"

#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"

namespace {

void ChangeFileRecord(std::string_view name, const std::string& path, const TJson* record)
{
    UpdateConfigSection(name, [&](TJson& section) {
        if (!section.is_object())
            section = TJson::object();
        auto& files = section["files"];
        if (!files.is_array())
            files = TJson::array();
        // Stored paths are resolved before comparing, so a full path finds its record whether that
        // was stored relative or full.
        std::erase_if(files.get_ref<TJson::array_t&>(),
                      [&](const TJson& entry) { return SameText(RecordedPath(entry), path); });
        if (record)
            files.push_back(*record);
    });
}

} // namespace

void AddFileRecord(std::string_view section, const std::string& path, const TJson& members, TRecordedPath recorded)
{
    TJson record = {{"path", recorded == TRecordedPath::Full ? path : MakeStoredPath(path)}};
    // The given members are merged last, so one named "path" would replace the stored path.
    record.update(members);
    ChangeFileRecord(section, path, &record);
}

void RemoveFileRecord(std::string_view section, const std::string& path)
{
    ChangeFileRecord(section, path, nullptr);
}

std::string RecordedPath(const TJson& record, std::string_view key)
{
    return ResolveStoredPath(JsonString(record, key));
}
