/*
 * Builds the first config.json from older INI and JSON files in the same folder. Each file becomes
 * a section, with its backup standing in when the file yields nothing. The new file is saved
 * before the old ones are moved into a dated folder, so a failed save leaves them in place for the
 * next attempt. The caller must hold the config lock, since the save requires it.
 */
#include "settings/LegacyImport.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/ConfigFile.h"

namespace {

using TLoader = std::optional<TJson> (*)(const std::string& path);

// Any text converts to an object, even one without sections, so the backup of an INI file is used
// only when the file is missing or reading it fails.
std::optional<TJson> LoadIniFile(const std::string& path)
{
    return std::make_optional(ConvertIniToJson(ReadConfigText(path)));
}

// The content of the file or else of its backup. Both are noted as found, whatever they hold.
std::optional<TJson> LoadLegacyFile(const std::string& path, TLoader load, std::vector<std::string>& found)
{
    std::optional<TJson> content;
    for (const auto& candidate : {path, BackupPathOf(path)}) {
        if (!FileExists(candidate))
            continue;
        // Noted before loading, so that files which fail to load are moved away as well.
        found.push_back(candidate);
        try {
            if (!content)
                content = load(candidate);
        } catch (const EUserError&) {
            // An unreadable file is skipped; it survives in the dated folder.
        }
    }
    return content;
}

std::vector<std::string> LegacyJsonNames(const std::string& folder)
{
    // The pattern also finds backups. With ".bak" removed, tools.json and tools.json.bak give one
    // name, and a backup whose file is gone still gets its name listed. The final extension test
    // drops other matches, such as corrupt copies.
    std::vector<std::string> names;
    for (const auto& entry : ListFolder(folder, "*.json*")) {
        const auto name = SameText(ExtensionOf(entry.Name), ".bak") ? WithoutExtension(entry.Name) : entry.Name;
        const bool listed = std::ranges::any_of(names, [&](const auto& other) { return SameText(other, name); });
        if (!entry.IsFolder() && SameText(ExtensionOf(name), ".json") && !SameText(name, "config.json") && !listed)
            names.push_back(name);
    }
    return names;
}

void MoveLegacyFiles(const std::vector<std::string>& files, const std::string& folder)
{
    const auto now = NowLocal();
    // Milliseconds and the process ID make it unlikely that two imports share a folder.
    const auto target = JoinPath(folder, Format("legacy-config-{}-{:03}-{}", FileTimeStamp(now),
                                                ToSystemTime(now).wMilliseconds, GetCurrentProcessId()));
    // Failures do no harm: config.json exists by now, so what stays behind is not imported again.
    CreateDirectoryW(Widen(target).c_str(), nullptr);
    for (const auto& file : files)
        MoveFileExW(Widen(file).c_str(), Widen(JoinPath(target, FileNameOf(file))).c_str(), MOVEFILE_WRITE_THROUGH);
}

} // namespace

// Values stay text, which TJsonSettings can still read as numbers or booleans. Entries before the
// first section header are dropped.
TJson ConvertIniToJson(std::string_view text)
{
    auto sections = TJson::object();
    TJson* section = nullptr;
    // A Windows line end turns into two breaks; the empty line between them matches neither case
    // below.
    for (const auto& rawLine : Split(ReplaceAll(text, "\r", "\n"), '\n')) {
        const auto line = Trim(rawLine);
        // A section that appears twice continues the same object instead of starting a new one.
        if (line.starts_with('[') && line.ends_with(']'))
            section = &EnsureJsonObjectMember(sections, Trim(line.substr(1, line.size() - 2)));
        else if (const auto equals = line.find('='); section && equals != line.npos && !line.starts_with(';'))
            SetJsonMember(*section, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return sections;
}

TJson MigrateLegacyConfig(const std::string& path)
{
    const auto folder = FolderOf(path);
    auto root = NewConfigRoot();
    std::vector<std::string> found;

    // The INI files go first and so claim "app" and "tools" before a JSON file of the same name
    // can.
    for (const auto& [file, section] : {std::pair{"settings.ini", "app"}, std::pair{"tools.ini", "tools"}}) {
        if (auto content = LoadLegacyFile(JoinPath(folder, file), LoadIniFile, found))
            SetJsonMember(root, section, std::move(*content));
    }
    for (const auto& name : LegacyJsonNames(folder)) {
        auto content = LoadLegacyFile(JoinPath(folder, name), LoadJsonFile, found);
        if (!content)
            continue;
        // A section already taken is not overwritten: after settings.ini has filled "app", the
        // content of app.json goes to "legacyFiles" under its file name.
        if (const auto section = NormalizeSectionName(WithoutExtension(name)); FindJsonMember(root, section))
            SetJsonMember(EnsureJsonObjectMember(root, "legacyFiles"), name, std::move(*content));
        else
            SetJsonMember(root, section, std::move(*content));
    }

    // With nothing found, no file is written and the caller gets a root that holds only the schema
    // version.
    if (!found.empty()) {
        SaveJsonFileAtomic(path, root);
        MoveLegacyFiles(found, folder);
    }
    return root;
}
