/*
 * Checks the list of recordings and pictures kept in the mediaLibrary section of the
 * configuration, and the thread that measures such files. Most cases change a library, then read
 * the section, or load a second library from it, to see what was really stored. The files on disk
 * are small dated ones made by the fixtures; only the probing case needs real media.
 */
#include "MediaFixtures.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "recorder/MediaMetadata.h"
#include "settings/ConfigStore.h"

namespace {

std::string Names(const TRecordingLibrary& library)
{
    std::vector<std::string> names;
    for (const auto& entry : library.Items())
        names.push_back(FileNameOf(entry.Path));
    return Join(names, " ");
}

} // namespace

TEST_CASE("the library loads what is sound and skips the rest")
{
    // Skipped are the number, the empty object, the path that isn't a string, the text file and
    // the second a.mp4, which differs from the first only in letter case. A width of the wrong
    // type doesn't cost the entry its place.
    PutConfig(R"({"mediaLibrary": [
        {"path": "D:\\a.MP4", "durationMS": 5000000000, "width": 640, "height": 360},
        7, {}, {"path": 3}, {"path": "D:\\notes.txt"}, {"path": "d:\\A.mp4", "width": 1},
        {"path": "..\\shots\\b.jpeg", "width": "wide"}, {"path": "\\\\server\\c.bmp"}]})");
    const TRecordingLibrary library;
    REQUIRE(Names(library) == "a.MP4 b.jpeg c.bmp");
    const auto& items = library.Items();
    CHECK(items[0].Kind == TMediaKind::Video);
    // Five billion milliseconds don't fit into 32 bits.
    CHECK(items[0].DurationMs == 5'000'000'000);
    CHECK(TSize{items[0].Width, items[0].Height} == TSize{640, 360});
    CHECK(items[1].Kind == TMediaKind::Picture);
    // Relative paths start from the data folder inside the program folder, so "..\\shots" lies
    // beside data.
    CHECK(items[1].Path == JoinPath(ProgramFolder(), "shots\\b.jpeg"));
    CHECK(items[2].Path == "\\\\server\\c.bmp");

    // A single object instead of an array gives an empty library, not an error.
    PutConfig(R"({"mediaLibrary": {"path": "D:\\a.mp4"}})");
    CHECK(TRecordingLibrary{}.Items().empty());
}

TEST_CASE("the library reads and stores at most 2000 entries, the newest first")
{
    auto section = TJson::array();
    // Loading keeps the first 2000, D:\0.png to D:\1999.png, though none of them need exist. The
    // new file then goes to the front and pushes out 1999, which leaves 1998 as the last.
    for (int index = 0; index < 2500; ++index)
        section.push_back({{"path", Format("D:\\{}.png", index)}});
    WriteConfigSection("mediaLibrary", section);
    TRecordingLibrary library;
    CHECK(library.Items().size() == 2000);

    const TTemporaryFolder folder;
    PutFile(folder / "new.png", "x");
    library.AddOrUpdate(folder / "new.png", 0, 4, 3);
    section = ReadConfigSection("mediaLibrary");
    REQUIRE(section.size() == 2000);
    CHECK(section[0] == TJson{{"path", folder / "new.png"}, {"durationMS", 0}, {"width", 4}, {"height", 3}});
    CHECK(section[1999]["path"] == "D:\\1998.png");
}

TEST_CASE("adding and removing: only real media files, once each, relative inside a portable folder")
{
    const auto beside = JoinPath(ProgramFolder(), "library-test\\录屏.mp4");
    const auto inData = JoinPath(ProgramFolder(), "data\\a.png");
    const auto text = JoinPath(ProgramFolder(), "data\\a.txt");
    for (const auto& path : {beside, inData, text})
        PutFile(path, "x");
    TRecordingLibrary library;
    // Only the first two are taken: a.txt is no media file, and a.png.png doesn't exist.
    for (const auto& path : {beside, inData, text, inData + ".png"})
        library.AddOrUpdate(path, 1, 1, 1);
    // The path in capitals finds the existing entry. Its numbers are updated, but its spelling and
    // its place behind a.png stay.
    library.AddOrUpdate(AsciiUpper(beside), 1500, 640, 360);

    const auto section = ReadConfigSection("mediaLibrary");
    REQUIRE(section.size() == 2);
    CHECK(section[0]["path"] == "a.png");
    CHECK(section[1] ==
          TJson{{"path", "..\\library-test\\录屏.mp4"}, {"durationMS", 1500}, {"width", 640}, {"height", 360}});
    CHECK(TRecordingLibrary{}.Items()[1].Path == beside);

    // Removing ignores letter case too and takes out only the entry; the file stays on disk.
    CHECK(library.Remove(AsciiUpper(inData)));
    CHECK_FALSE(library.Remove(inData));
    CHECK(FileExists(inData));
    CHECK(Names(TRecordingLibrary{}) == "录屏.mp4");
    RemoveFolder(FolderOf(beside));
}

TEST_CASE("a rescan follows the disk and sorts by time, then by path")
{
    const TTemporaryFolder folder, elsewhere;
    PutDatedFile(folder / "old.mp4", 0s);
    // B.png is 1.4 seconds newer than a.png, but both fall between 10 and 12 seconds and so count
    // as equally old. The path then decides, without regard to letter case.
    PutDatedFile(folder / "B.png", 11500ms);
    PutDatedFile(folder / "a.png", 10100ms); // In the same two seconds.
    PutDatedFile(elsewhere / "kept.png", 5s);
    // The last name creates a folder called folder.png; neither it nor the picture inside may be
    // listed.
    for (const auto* name : {"gone.png", "busy.mp4", "notes.txt", "broken.mp4.incomplete", "folder.png\\inner.png"})
        PutDatedFile(folder / name, 20s);
    TRecordingLibrary library;
    for (const auto& path : {folder / "old.mp4", folder / "gone.png", folder / "busy.mp4", elsewhere / "kept.png"})
        library.AddOrUpdate(path, 900, 8, 6);
    TryDeleteFile(folder / "gone.png");

    // The second argument names a file to leave out, in any letter case, so busy.mp4 is missing
    // although it was added before. The empty and the missing folder are passed over, and kept.png
    // stays because its file exists, even though its folder isn't scanned.
    library.Rescan({folder.Path(), "", folder / "missing"}, folder / "BUSY.mp4");
    REQUIRE(Names(library) == "a.png B.png kept.png old.mp4");
    CHECK(Names(TRecordingLibrary{}) == Names(library));
    // A file found by the scan has no measurements yet, while old.mp4 below keeps the duration it
    // was added with.
    CHECK(library.Items()[0].Width == 0);
    CHECK(library.Items()[2].Size == 1);
    CHECK(library.Items()[3].DurationMs == 900);

    // The handle must live to the end of the test, as it is what keeps the configuration from
    // being replaced.
    const auto blocked = BlockConfigWrites();
    CHECK_NOTHROW(library.Rescan({folder.Path()}, folder / "busy.mp4")); // Nothing has changed, so nothing is written.
    // Now busy.mp4 joins the list, which has to be stored, and that fails. The list in memory has
    // the new entry all the same.
    CHECK_THROWS(library.Rescan({folder.Path()}, ""));
    CHECK(library.Items()[0].Path == folder / "busy.mp4");
}

TEST_CASE("probing measures pictures and videos, and goes on after those it cannot read")
{
    const TTemporaryFolder folder;
    PutFile(folder / "corrupt.png", std::string(200, 'x'));
    PutFile(folder / "corrupt.mp4", std::string(200, 'x'));
    PutPicture(folder / "good.png", {31, 17});
    PutVideo(folder / "good.MP4");
    const auto probe = [&] {
        TMetadataThread thread{{folder / "corrupt.png", folder / "corrupt.mp4", folder / "missing.png",
                                folder / "good.png", folder / "good.MP4"}};
        // The items are read only once the thread has finished.
        REQUIRE(WaitUntil([&] { return thread.Finished(); }));
        std::string found;
        for (const auto& item : thread.Items())
            found += Format("{} {}x{} {};", FileNameOf(item.Path), item.Width, item.Height, item.DurationMs);
        return found;
    };
    // The three unreadable paths come first and leave no items, so the good ones show that the
    // thread went on. Five frames of 500 ms make 2500.
    CHECK(probe() == "good.png 31x17 0;good.MP4 64x48 2500;");
    // This lives until the end of the test, so only the second probe meets the failure. The video
    // is still listed with its size, but with a duration of 0.
    const TFailingStep noDuration{"GetPresentationAttribute"};
    CHECK(probe() == "good.png 31x17 0;good.MP4 64x48 0;");
}
