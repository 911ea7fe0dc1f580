/*
 * Reads and changes single sections by loading the whole file under its lock, with no copy kept
 * between calls. Readers and writers share one loader, but only readers may fall back to the
 * backup when the file cannot be read. A change goes through UpdateConfigSection, which saves the
 * whole root again.
 */
#include "settings/ConfigStore.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "settings/AppPaths.h"
#include "settings/ConfigFile.h"
#include "settings/LegacyImport.h"

namespace {

TJson LoadConfigRoot(const std::string& path)
{
    for (const auto& candidate : {path, BackupPathOf(path)}) {
        if (auto root = LoadJsonObjectFile(candidate))
            return std::move(*root);
    }
    // Files that exist but hold no usable object give a fresh root; old settings are imported only
    // when neither file exists.
    return FileExists(path) || FileExists(BackupPathOf(path)) ? NewConfigRoot() : MigrateLegacyConfig(path);
}

TJson LoadConfigRootForReading(const std::string& path)
{
    try {
        return LoadConfigRoot(path);
    } catch (const ESystemError&) {
        if (auto backup = LoadJsonObjectFile(BackupPathOf(path)))
            return std::move(*backup);
        throw;
    }
}

} // namespace

TJson ReadConfigSection(std::string_view name)
{
    const auto path = GetConfigFilePath();
    // Reading needs the lock too, because the first read may import old settings and save
    // config.json.
    const auto lock = LockConfigFile(path);
    const auto root = LoadConfigRootForReading(path);
    const auto* section = FindJsonMember(root, NormalizeSectionName(name));
    return section ? *section : TJson();
}

TJson ReadConfigSectionObject(std::string_view name)
{
    auto section = ReadConfigSection(name);
    return section.is_object() ? std::move(section) : TJson::object();
}

void WriteConfigSection(std::string_view name, const TJson& value)
{
    UpdateConfigSection(name, [&](TJson& section) { section = value; });
}

void UpdateConfigSection(std::string_view name, const std::function<void(TJson& section)>& change)
{
    const auto path = GetConfigFilePath();
    const auto lock = LockConfigFile(path);
    auto root = LoadConfigRoot(path);
    const auto sectionName = NormalizeSectionName(name);
    const auto* stored = FindJsonMember(root, sectionName);
    // The stored value is copied before the member is set, and the change then edits it in place
    // in the root. If the change throws, nothing is saved.
    change(SetJsonMember(root, sectionName, stored ? *stored : TJson()));
    if (!FindJsonMember(root, "schemaVersion"))
        root.update(NewConfigRoot());
    SaveJsonFileAtomic(path, root);
}
