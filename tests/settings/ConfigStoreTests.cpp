/*
 * Checks that config.json survives what can happen to it: damage, locked files, competing
 * processes, killed writers and the move from older files. The tests put raw files into the
 * settings folder, call the section functions or a TJsonSettings view, and compare both the parsed
 * content and the list of files left behind. The backup matters in most of them, because it is
 * what reads and writes fall back on when the main file is damaged. Real child processes stand in
 * for other running copies of the program.
 */
#include "TestSupport.h"

#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"
#include "settings/JsonSettings.h"

#include <random>

using namespace std::string_literals;

namespace {

// Asks for the settings path on each call, so it follows the file when that path changes. An empty
// name gives the folder itself.
std::string DataFile(std::string_view name)
{
    return JoinPath(FolderOf(GetConfigFilePath()), name);
}

// Parsing and dumping removes differences in white space but keeps the order of members, so the
// tests can compare order too. Content that does not parse fails the test here.
std::string Stored(std::string_view name = "config.json")
{
    return DumpJson(ParseJson(ReadFileBytes(DataFile(name))).value());
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : ListFolder(folder))
        names.push_back(entry.Name);
    std::ranges::sort(names);
    return names;
}

// Beside this program, so that it uses the same config.json.
TChildProcess StartWriter(const std::string& section, int count)
{
    const auto program = JoinPath(ProgramFolder(), "section_writer.exe");
    // Copied by the first call and reused by later ones, so no running copy has to be overwritten.
    if (!FileExists(program))
        PutFile(program, ReadFileBytes("Z:" SECTION_WRITER));
    return TChildProcess{{program, {section, std::to_string(count)}}};
}

} // namespace

TEST_CASE("a section keeps its place and spelling, and the backup holds the content before the save")
{
    PutConfig(R"({"MediaLibrary": [1], "other": true})");
    // Finds "MediaLibrary" under another spelling and replaces it where it stands. Adding
    // "media-library" as a new section would leave two rivals, and later reads could return the
    // stale one.
    WriteConfigSection("media-library", TJson::array({2}));
    CHECK(Stored() == R"({"MediaLibrary":[2],"other":true,"schemaVersion":1})");
    CHECK(Stored("config.json.bak") == R"({"MediaLibrary":[1],"other":true})");
    // Also shows that the save leaves no temporary file behind.
    CHECK(NamesIn(DataFile("")) == std::vector{"config.json"s, "config.json.bak"s});
    // The section holds an array, so a caller that asks for an object gets an empty one.
    CHECK(ReadConfigSectionObject("mediaLibrary") == TJson::object());
}

TEST_CASE("a file in any of the marked encodings is read")
{
    const auto wide = Widen(R"({"a": "钟"})");
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    // Builds the same text twice, with the low byte first and with the high byte first, behind the
    // matching byte order marks.
    for (const wchar_t c : wide) {
        little += {char(c), char(c >> 8)};
        big += {char(c >> 8), char(c)};
    }
    // The added "x" leaves half a character at the end, which must not spoil the rest.
    for (const auto& bytes : {little, big + "x", "\xEF\xBB\xBF" + Narrow(wide)}) {
        PutConfig(bytes);
        CHECK(ReadConfigSection("a") == "钟");
    }
}

TEST_CASE("a damaged file is kept aside, and never becomes the backup")
{
    // doctest runs the test once for each subcase, so both begin with this empty file, and the
    // check after them applies to both.
    PutConfig("");
    SUBCASE("with a backup")
    {
        PutFile(DataFile("config.json.bak"), R"({"kept": 1})");
        WriteConfigSection("new", 2);
        // The save starts from the backup's content, which is why "kept" comes first. The backup
        // stays as it was and does not receive the damaged file.
        CHECK(Stored() == R"({"kept":1,"new":2,"schemaVersion":1})");
        CHECK(Stored("config.json.bak") == R"({"kept":1})");
    }
    SUBCASE("with a damaged backup, and older files that are not imported again")
    {
        // Valid JSON, but not an object, so it counts as damaged as well.
        PutFile(DataFile("config.json.bak"), "[]");
        PutFile(DataFile("tools.json"), "{}");
        WriteConfigSection("new", 2);
        CHECK(Stored() == R"({"schemaVersion":1,"new":2})");
        // There was no good earlier content to keep, so the backup gets a copy of what was just
        // saved.
        CHECK(Stored("config.json.bak") == Stored());
        CHECK(ListFolder(DataFile(""), "config.json.bak.corrupt-*").size() == 1);
    }
    CHECK(FileExists(DataFile("config.json.corrupt-CBF29CE484222325")));
}

TEST_CASE("while the file cannot be read, a write fails and changes nothing")
{
    PutConfig(R"({"a": "new"})");
    PutFile(DataFile("config.json.bak"), R"({"a": "old"})");
    {
        // It could still be replaced: only reading is refused.
        const auto scanner =
            OpenFileHandle(GetConfigFilePath(), GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
        // The read below falls back on the backup, but a write must not: saving "b" on top of the
        // old content would lose the value "new".
        CHECK_THROWS_WITH(WriteConfigSection("b", 1), SystemErrorText(ERROR_SHARING_VIOLATION).c_str());
        CHECK(ReadConfigSection("a") == "old");
    }
    CHECK(Stored() == R"({"a":"new"})");
    CHECK(NamesIn(DataFile("")) == std::vector{"config.json"s, "config.json.bak"s});
}

TEST_CASE("two processes that write different sections lose nothing")
{
    // Both are started before either is waited for, so their writes overlap. If one saved a file
    // it had read before the other's write, the other's section would fall back to an older
    // number.
    const auto first = StartWriter("first", 40), second = StartWriter("second", 40);
    REQUIRE((first.WaitForExit(120s) && second.WaitForExit(120s)));
    CHECK(JsonInt(ReadConfigSection("first"), "n") == 40);
    CHECK(JsonInt(ReadConfigSection("second"), "n") == 40);
}

TEST_CASE("a writer killed at any moment leaves the old or the new content")
{
    WriteConfigSection("bystander", "untouched");
    // A fixed seed repeats the same series of delays on every run.
    std::mt19937 random{7};
    for (int round = 0; round < 25; ++round) {
        // Far more writes than fit into the delay, so the writer is still busy when it is killed.
        auto writer = StartWriter("counter", 1'000'000);
        std::string output;
        // Waits for a complete line, because without one there would be no reported number to
        // compare with.
        REQUIRE(WaitUntil([&] { return (output += writer.ReadOutput()).ends_with('\n'); }));
        Sleep(random() % 20);
        writer.Terminate(1);
        REQUIRE(writer.WaitForExit(30s));
        // Adds what was still in the pipe after the kill. The trim removes the final line break,
        // so the last piece is a number and not empty text.
        const int reported = ParseInt(Split(Trim(output + writer.ReadOutput()), '\n').back()).value();

        const auto root = ParseJson(ReadFileBytes(GetConfigFilePath()));
        REQUIRE(root);
        const int stored = JsonInt(JsonMember(*root, "counter"), "n");
        // The kill may fall between a save and its report. With 17 reported last, the file may
        // hold 17 or 18, but nothing else.
        CHECK((stored == reported || stored == reported + 1));
        CHECK(ReadConfigSection("bystander") == "untouched"); // The dead writer's lock can be had.
    }
}

TEST_CASE("a view reads values stored as text, and merges only what it wrote")
{
    PutConfig(R"({"s": {"G": {"yes": " Yes ", "maybe": "maybe", "one": 1, "n": "42", "wide": 3000000000, "o": {}}}})");
    TJsonSettings view{"s"};
    CHECK(view.ReadBool("g", "YES", false));
    // A number works as a yes or no, while text that is neither gives the caller's default, as in
    // the next line.
    CHECK(view.ReadBool("G", "one", false));
    CHECK(view.ReadBool("G", "maybe", true));
    CHECK(view.ReadInteger("G", "n", 0) == 42);
    // 3000000000 is above 2147483647, the largest 32-bit value, so the default is returned instead
    // of a truncated number.
    CHECK(view.ReadInteger("G", "wide", -1) == -1);
    CHECK(view.ReadInt64("G", "wide", -1) == 3'000'000'000);
    CHECK(view.ReadString("G", "o", "fallback") == "fallback");

    view.Write("g", "N", 1);
    view.Write("g", "N", 2);
    // Stands for another process that saves while the view holds unsaved changes. The view must
    // lay only its own value over this newer content: "n" becomes 2, the later of its two writes,
    // "meanwhile" stays, and the values it loaded at first do not come back.
    PutConfig(R"({"s": {"G": {"n": 0, "meanwhile": true}}, "schemaVersion": 1})");
    view.UpdateFile();
    CHECK(Stored() == R"({"s":{"G":{"n":2,"meanwhile":true}},"schemaVersion":1})");
}

TEST_CASE("older files are imported once and moved into a dated folder")
{
    CHECK(ReadConfigSection("app").is_null());
    // Reading with nothing to import must not create the folder.
    CHECK_FALSE(FolderExists(DataFile("")));

    // The line before the first section and the comment are dropped. The repeated key keeps its
    // first spelling and takes its last value, 500.
    PutFile(DataFile("settings.ini"), "stray=1\r\n[Schedule]\r\n; note=1\r\nStartMinute = 480\r\nstartminute=500\r\n");
    PutFile(DataFile("tools.ini.bak"), "[Live]\nPort=9000");
    // Its section name is already taken by settings.ini, so its content ends up under
    // "legacyFiles" instead of overwriting the other.
    PutFile(DataFile("app.json"), R"({"taken": true})");
    PutFile(DataFile("media-library.json"), "[1]");
    PutFile(DataFile("widgets.json"), "{broken");
    PutFile(DataFile("widgets.json.bak"), R"({"from": "backup"})");
    PutFile(DataFile("notes.json.old"), "{}");
    CHECK(DumpJson(ReadConfigSection("app")) == R"({"Schedule":{"StartMinute":"500"}})");
    CHECK(DumpJson(ReadConfigSection("tools")) == R"({"Live":{"Port":"9000"}})");
    CHECK(DumpJson(ReadConfigSection("legacyFiles")) == R"({"app.json":{"taken":true}})");
    CHECK(DumpJson(ReadConfigSection("mediaLibrary")) == "[1]");
    CHECK(DumpJson(ReadConfigSection("widgets")) == R"({"from":"backup"})");

    const auto names = NamesIn(DataFile(""));
    REQUIRE(names.size() == 4);
    CHECK(names[2].starts_with("legacy-config-"));
    CHECK(names[3] == "notes.json.old");
    // The six files read by the import, including the damaged one and the backups. The file ending
    // in ".old" was not one of them and stayed where it was.
    CHECK(NamesIn(DataFile(names[2])).size() == 6);
}

TEST_CASE("paths are stored relative only in portable mode, and only inside the program's folder")
{
    // The second path begins with the same characters as the program's folder but lies in a
    // different one, which a plain comparison of prefixes would miss.
    const auto inside = JoinPath(ProgramFolder(), "shots\\a"), beside = ProgramFolder() + "2\\a";
    CHECK(MakeStoredPath(AsciiUpper(ProgramFolder()) + "\\shots\\a") == "shots\\a");
    CHECK(ResolveStoredPath("shots\\a") == inside);
    // Whatever form is stored, resolving it has to return exactly the given text, including the
    // final backslash and the empty path.
    for (const auto& path : {beside, R"(\\server\share)"s, ProgramFolder() + "\\", ""s})
        CHECK(ResolveStoredPath(MakeStoredPath(path)) == path);

    const auto marker = JoinPath(ProgramFolder(), "portable.ini");
    TryDeleteFile(marker);
    ForceFolders(marker); // A folder of that name does not count.
    // Runs however the test ends, so the tests after it find the program in portable mode again.
    const TScopeExit restore{[&] {
        RemoveFolder(marker);
        PutFile(marker, "");
    }};
    CHECK(MakeStoredPath(inside) == inside);
    // Outside portable mode a relative path is handed back as it is and not joined to the
    // program's folder.
    CHECK(ResolveStoredPath("shots") == "shots");
    CHECK(GetConfigFilePath() == EnvironmentValue("LOCALAPPDATA") + "\\Vendrel\\config.json");
}
