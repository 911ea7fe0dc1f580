#include "recorder/RecordingJournal.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "recorder/Mp4Fragments.h"
#include "recorder/RecordingLibrary.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"
#include "settings/FileRecords.h"

namespace {

constexpr auto Section = "recordings-in-progress";

bool IsListed(const TRecordingLibrary& library, const std::string& path)
{
    return std::ranges::any_of(library.Items(),
                               [&](const TRecordingEntry& entry) { return SameText(entry.Path, path); });
}

} // namespace

void NoteRecordingStarted(const std::string& path)
{
    AddFileRecord(Section, path);
}

void NoteRecordingEnded(const std::string& path)
{
    RemoveFileRecord(Section, path);
}

std::vector<TRecoveredRecording> RecoverDeadRecordings()
{
    const auto section = ReadConfigSectionObject(Section);
    const auto files = section.find("files");
    if (files == section.end() || !files->is_array() || files->empty())
        return {};

    std::vector<TRecoveredRecording> recovered;
    TRecordingLibrary library;
    for (const auto& record : *files) {
        const auto path = RecordedPath(record);
        // A run that died after its end was listed has nothing to tell.
        if (path.empty() || !FileExists(path) || IsListed(library, path))
            continue;
        bool playable = true;
        try {
            playable = JoinMp4Fragments(path);
        } catch (const ESystemError&) {
            // Left fragmented, which plays as well up to its last whole fragment.
        }
        if (playable) {
            library.AddOrUpdate(path, 0, 0, 0); // The media list measures it.
            recovered.push_back({path, true});
        } else if (const auto kept = path + ".incomplete"; MoveFileW(Widen(path).c_str(), Widen(kept).c_str())) {
            recovered.push_back({kept, false});
        }
    }
    WriteConfigSection(Section, TJson::object());
    return recovered;
}
