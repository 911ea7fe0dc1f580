/*
 * Plays out a recorder that died: the tests write recordings to a temporary folder, note them as
 * started without ever noting an end, and then run the recovery that belongs to the next start.
 * The outcome is read from four places, namely the returned list, the files on disk, the recording
 * library and the "recordings-in-progress" section of the settings. The library and the records
 * outlive the objects that wrote them, so the checks build new objects and see what was stored.
 */
#include "MediaFixtures.h"
#include "Mp4Fixtures.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "recorder/Mp4Fragments.h"
#include "recorder/RecordingJournal.h"
#include "recorder/RecordingLibrary.h"
#include "settings/ConfigStore.h"
#include "settings/FileRecords.h"

namespace {

std::string RecordingName(char id)
{
    return "录屏-20261229-101010-ABCDE" + std::string(1, id) + ".mp4";
}

// Builds a new library on each call, so it counts stored entries and not what an earlier object
// still held. A result of 2 would mean one file listed under two spellings.
size_t TimesListed(const std::string& path)
{
    const TRecordingLibrary library;
    return std::ranges::count_if(library.Items(), [&](const auto& entry) { return SameText(entry.Path, path); });
}

// The 8.3 name, where the file system keeps one.
std::string ShortPath(const std::string& path)
{
    wchar_t buffer[MAX_PATH];
    // The call returns 0 on failure, for example when the file does not exist, and the needed size
    // when the buffer is too small. Only a length between those limits describes text in the
    // buffer.
    const DWORD length = GetShortPathNameW(Widen(path).c_str(), buffer, MAX_PATH);
    REQUIRE((length > 0 && length < MAX_PATH));
    return Narrow({buffer, length});
}

TJson RecordsInProgress()
{
    return ReadConfigSectionObject("recordings-in-progress");
}

} // namespace

TEST_CASE("the next start lists and names what a dead run was recording once, whatever the spelling of its path")
{
    const TTemporaryFolder folder;
    const auto recordings = folder / "recordings";
    const auto dead = JoinPath(recordings, RecordingName('1')), early = JoinPath(recordings, RecordingName('2')),
               listed = JoinPath(recordings, RecordingName('3')), gone = JoinPath(recordings, RecordingName('4'));
    PutFile(dead, DeadRecording());
    PutFile(early, FileType() + FragmentedMovie()); // Killed before its first whole second.
    PutVideo(listed);
    // Already in the library before recovery, so a second entry for it would show up in the count
    // below.
    TRecordingLibrary{}.AddOrUpdate(listed, 2500, 64, 48);
    // Leads through "sub" and back out. That folder is never created, so the path has to be
    // reduced as text.
    const auto inside = JoinPath(JoinPath(recordings, "sub"), "..\\.\\" + RecordingName('1'));
    // Seven spellings of one file come first; Win32 drops a trailing dot or space, so those two
    // also open it. With the other three that makes ten records for four names, and "gone" has no
    // file at all.
    for (const auto& path : {dead, AsciiLower(dead), ReplaceAll(dead, "\\", "/"), inside, dead + ".", dead + " ",
                             ShortPath(dead), early, listed, gone})
        NoteRecordingStarted(path);

    const auto recovered = RecoverDeadRecordings(recordings + "\\");
    // The seven spellings give one result. The listed video and the absent file give none,
    // although both had records.
    REQUIRE(recovered.size() == 2);
    CHECK((recovered[0].Path == dead && recovered[0].Playable));
    CHECK((recovered[1].Path == early + ".incomplete" && !recovered[1].Playable));
    // Reads the repaired file itself, because the Playable flag alone would not show that the
    // samples survived.
    CHECK(PlainSamples(ReadFileBytes(dead)).starts_with("aaaa 40 key 0; "));
    CHECK(FileExists(early + ".incomplete"));
    CHECK(TimesListed(dead) == 1);
    CHECK(TimesListed(listed) == 1);
    // The repaired and the already listed recording. The incomplete one is renamed on disk but not
    // listed.
    CHECK(TRecordingLibrary{}.Items().size() == 2);
    CHECK(RecordsInProgress() == TJson::object());
    // The first run used up the records, so a further start finds nothing to do, here with the
    // folder spelt without its final backslash.
    CHECK(RecoverDeadRecordings(recordings).empty());
}

TEST_CASE("a record that names anything but a recording of ours leaves the disk as it was, and is dropped")
{
    const TTemporaryFolder folder;
    const auto recordings = folder / "recordings", videos = folder / "Videos";
    PutConfig(R"({"tools": {"Recording": {"FPS": 25}}})");
    const std::vector<std::string> files{
        folder / "Documents\\report.txt",
        JoinPath(videos, "holiday.mp4"),          // A fragmented MP4 of the user's.
        JoinPath(videos, RecordingName('5')),     // The same, under a name like ours, in another folder.
        JoinPath(recordings, "notes.txt"),        // In the recording folder.
        JoinPath(recordings, RecordingName('6')), // Named as ours, but no video.
        JoinPath(recordings, RecordingName('7')), // Named as ours, and another name of the user's MP4.
        GetConfigFilePath(),
        ProgramPath(),
    };
    // Stops before the last two entries, the settings file and the program, which must not be
    // overwritten. Index 5 is left out because CreateHardLinkW needs a name that is still free.
    for (size_t index = 0; index + 2 < files.size(); ++index) {
        if (index == 5)
            continue;
        PutFile(files[index], index == 0 || index == 3 || index == 4 ? "the user's own words" : DeadRecording());
    }
    // Both names now lead to the same data, so a repair made through the name in the recording
    // folder would also change the video in the other folder.
    REQUIRE(CreateHardLinkW(Widen(files[5]).c_str(), Widen(files[1]).c_str(), nullptr));
    // Taken before the records are noted, since noting them already changes the settings file.
    std::vector<std::string> before;
    for (const auto& path : files)
        before.push_back(ReadFileBytes(path));
    for (const auto& path : files)
        NoteRecordingStarted(path);
    // Relative paths, to the program's folder or anywhere, are not resolved.
    for (const auto* path : {"portable.ini", "Vendrel_tests.exe", "data\\config.json", "..\\recordings"})
        AddFileRecord("recordings-in-progress", path, TJson::object(), TRecordedPath::Full);
    // Kept from before the recovery. The last check finds 8 + 4 = 12 records in it, which proves
    // that the empty result did not come from records that were never stored.
    const auto records = RecordsInProgress();

    CHECK(RecoverDeadRecordings(recordings).empty());
    for (size_t index = 0; index < files.size(); ++index) {
        CAPTURE(files[index]);
        // config.json now holds the records that were dropped.
        if (files[index] != GetConfigFilePath())
            CHECK(ReadFileBytes(files[index]) == before[index]);
        CHECK_FALSE(FileExists(files[index] + ".incomplete"));
    }
    CHECK(TRecordingLibrary{}.Items().empty());
    CHECK(RecordsInProgress() == TJson::object());
    CHECK(records["files"].size() == files.size() + 4);
}

TEST_CASE("a recording that cannot be renamed as incomplete keeps its record for the next start, and the rest go on")
{
    const TTemporaryFolder folder;
    const auto early = folder / RecordingName('1'), dead = folder / RecordingName('2');
    PutFile(early, FileType() + FragmentedMovie());
    PutFile(dead, DeadRecording());
    ForceFolders(early + ".incomplete"); // Takes the name.
    // The recording that will fail is noted first, so the other one is only recovered if the
    // failure does not end the run.
    NoteRecordingStarted(early);
    NoteRecordingStarted(dead);

    const auto first = RecoverDeadRecordings(folder.Path());
    REQUIRE(first.size() == 1);
    CHECK(first[0].Path == dead);
    CHECK(RecordsInProgress()["files"].size() == 1);
    CHECK(FileExists(early));

    // With the name free again, the kept record is enough for the second run to finish the rename.
    RemoveFolder(early + ".incomplete");
    const auto second = RecoverDeadRecordings(folder.Path());
    REQUIRE(second.size() == 1);
    CHECK((second[0].Path == early + ".incomplete" && !second[0].Playable));
    CHECK(RecordsInProgress() == TJson::object());
}
