/*
 * Keeps an index of screenshots and recordings in a config section and brings it in line with the
 * files on disk. A change first calls Load, which takes over what other instances have saved, then
 * edits m_entries and ends in Save. Both compare the section with m_stored, the JSON last read or
 * written, and do nothing when it is the same. Rescan merges the index with folder listings, and
 * it alone fills in sizes and times and sorts.
 */
#include "recorder/RecordingLibrary.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"

#include <ranges>
#include <set>

using namespace std::chrono;

namespace {

constexpr auto SectionName = "mediaLibrary";

// In portable mode, paths inside the program's folder are stored relative to the folder of config.json.
class TStoredPaths {
public:
    std::string Resolve(const std::string& stored) const
    {
        // Load has passed the string through IsMediaFile, so it is at least as long as an
        // extension and both indexes exist.
        const bool relative = stored[0] != '\\' && stored[1] != ':';
        return relative ? FullPath(m_configFolder + stored) : stored;
    }

    std::string Make(const std::string& path) const
    {
        // With config.json in C:\App\config, C:\App\config\a.mp4 is stored as "a.mp4" and
        // C:\App\Video\a.mp4 as "..\Video\a.mp4". A path outside C:\App stays full, and so does
        // any path when the mode is not portable.
        if (!m_portable || !StartsWithText(path, m_root))
            return path;
        return StartsWithText(path, m_configFolder) ? path.substr(m_configFolder.size())
                                                    : "..\\" + path.substr(m_root.size());
    }

private:
    bool m_portable = IsPortableMode();
    // The trailing separator keeps C:\App from matching C:\App2, and leaves no separator at the
    // start of what Make cuts off.
    std::string m_configFolder = WithTrailingSeparator(FolderOf(GetConfigFilePath()));
    std::string m_root = WithTrailingSeparator(FolderOf(FolderOf(GetConfigFilePath())));
};

TRecordingEntry NewEntry(const TMediaMetadata& file)
{
    return {file, IsVideoFile(file.Path) ? TMediaKind::Video : TMediaKind::Picture};
}

auto HasPath(std::string_view path)
{
    return [path](const TRecordingEntry& entry) { return SameText(entry.Path, path); };
}

// The range and the steps of a packed file date, so that files are in the same order on every kind of drive.
TUtcTime PackedFileTime(TUtcTime time)
{
    using TSteps = duration<int64_t, std::ratio<2>>;
    // A time of 10:00:03 becomes 10:00:02, and one before 1980 becomes the first day of 1980.
    return floor<TSteps>(std::clamp<TUtcTime>(time, sys_days{1980y / January / 1}, sys_days{2107y / December / 31}));
}

std::optional<TFolderEntry> LookUpFile(const std::string& path)
{
    const auto name = FileNameOf(path);
    for (const auto& found : ListFolder(FolderOf(path), name)) {
        // The result is compared again by name, and a folder that bears the name does not count as
        // the file.
        if (!found.IsFolder() && SameText(found.Name, name))
            return found;
    }
    return std::nullopt;
}

} // namespace

bool IsMediaFile(std::string_view path)
{
    constexpr std::string_view Extensions[] = {".mp4", ".png", ".jpg", ".jpeg", ".bmp"};
    return std::ranges::count(Extensions, AsciiLower(ExtensionOf(path))) != 0;
}

bool IsVideoFile(std::string_view path)
{
    return SameText(ExtensionOf(path), ".mp4");
}

void TRecordingLibrary::AddOrUpdate(const std::string& path, int64_t durationMs, int width, int height)
{
    AddOrUpdate(std::array{TMediaMetadata{path, durationMs, width, height}});
}

void TRecordingLibrary::AddOrUpdate(std::span<const TMediaMetadata> files)
{
    Load();
    bool changed = false;
    for (const auto& file : files) {
        if (!IsMediaFile(file.Path) || !FileExists(file.Path))
            continue;
        const auto path = FullPath(file.Path);
        auto entry = std::ranges::find_if(m_entries, HasPath(path));
        if (entry == m_entries.end())
            entry = m_entries.insert(m_entries.begin(), NewEntry({path}));
        // Zeros overwrite too, so an entry added with zeros counts as unmeasured again.
        entry->DurationMs = file.DurationMs;
        entry->Width = file.Width;
        entry->Height = file.Height;
        changed = true;
    }
    if (changed)
        Save();
}

bool TRecordingLibrary::Remove(std::string_view path)
{
    Load();
    // The empty path is turned away before FullPath sees it.
    if (path.empty() || std::erase_if(m_entries, HasPath(FullPath(path))) == 0)
        return false;
    Save();
    return true;
}

void TRecordingLibrary::Rescan(const std::vector<std::string>& folders, std::string_view excludePath)
{
    struct TListedFile {
        std::string Path;
        TFolderEntry Details;
    };
    // A file met twice, as when both folders are the same, is kept once; what is left in here
    // after the merge is new to the index.
    std::map<std::string, TListedFile> listed; // By the path in lower case.
    for (const auto& folder : folders) {
        if (Trim(folder).empty())
            continue;
        const auto fullFolder = FullPath(folder);
        for (const auto& found : ListFolder(fullFolder)) {
            if (const auto path = JoinPath(fullFolder, found.Name); !found.IsFolder() && IsMediaFile(path))
                listed.try_emplace(AsciiLower(path), TListedFile{path, found});
        }
    }

    Load();
    const auto excluded = excludePath.empty() ? std::string{} : FullPath(excludePath);
    std::vector<TRecordingEntry> entries;
    // An empty exclusion matches no entry, so then nothing is dropped here.
    const auto keep = [&](TRecordingEntry entry, const TFolderEntry& details) {
        entry.Size = details.Size;
        entry.FileTime = PackedFileTime(details.Modified);
        if (!SameText(entry.Path, excluded))
            entries.push_back(std::move(entry));
    };
    // Extracting takes the file out of the listing, so that it is not added a second time below.
    // An entry from any other folder is looked up by itself and stays as long as its file exists.
    for (const auto& entry : m_entries) {
        if (const auto file = listed.extract(AsciiLower(entry.Path)))
            keep(entry, file.mapped().Details);
        else if (const auto elsewhere = LookUpFile(entry.Path))
            keep(entry, *elsewhere);
    }
    for (const auto& file : listed | std::views::values)
        keep(NewEntry({file.Path}), file.Details);

    // Times in steps of two seconds are often equal, so the path decides then and the order stays
    // the same between scans.
    std::ranges::sort(entries, [](const TRecordingEntry& a, const TRecordingEntry& b) {
        return a.FileTime != b.FileTime ? a.FileTime > b.FileTime : AsciiLower(a.Path) < AsciiLower(b.Path);
    });
    // Set before Save, which may throw: the caller can still show the complete list.
    m_entries = std::move(entries);
    Save();
}

void TRecordingLibrary::Load()
{
    auto section = ReadConfigSection(SectionName);
    if (section == m_stored) // Keeps what is known about the entries that are too many to be stored.
        return;
    // From here the entries are rebuilt, and their sizes and times are zero until the next Rescan.
    m_stored = std::move(section);
    m_entries.clear();
    if (!m_stored.is_array())
        return;
    const TStoredPaths paths;
    std::set<std::string> known;
    for (const auto& item : m_stored.get_ref<const TJson::array_t&>() | std::views::take(MostStoredEntries)) {
        const auto stored = JsonString(item, "path");
        if (!IsMediaFile(stored))
            continue;
        const auto path = paths.Resolve(stored);
        // Of two records whose paths differ in the case of ASCII letters, the first wins.
        if (known.insert(AsciiLower(path)).second)
            m_entries.push_back(
                NewEntry({path, JsonInt64(item, "durationMS"), JsonInt(item, "width"), JsonInt(item, "height")}));
    }
}

void TRecordingLibrary::Save()
{
    const TStoredPaths paths;
    auto section = TJson::array();
    for (const auto& entry : m_entries | std::views::take(MostStoredEntries))
        section.push_back({{"path", paths.Make(entry.Path)},
                           {"durationMS", entry.DurationMs},
                           {"width", entry.Width},
                           {"height", entry.Height}});
    if (section == m_stored) // The list rescans for every letter typed into its search box.
        return;
    WriteConfigSection(SectionName, section);
    // Set after the write has succeeded, so that after a failed one the next Save still sees a
    // difference and writes.
    m_stored = std::move(section);
}
