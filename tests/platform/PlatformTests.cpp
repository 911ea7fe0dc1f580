/*
 * Checks the platform helpers against results worked out by hand or against Windows itself: number
 * and JSON reading, argument quoting, paths, file replacement, bitmap scaling and cropping, child
 * processes and access tokens. Cases that touch the disk work in a temporary folder of their own,
 * and BitmapOf and PixelsOf let pictures be written and compared as plain lists of pixels.
 */
#include "TestSupport.h"

#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <shellapi.h>

#include <random>

namespace {

// The height follows from the number of pixels, which must be a multiple of the width.
TBitmap BitmapOf(int width, const std::vector<TPixel>& pixels)
{
    TBitmap bitmap{width, static_cast<int>(pixels.size()) / width};
    std::ranges::copy(pixels, bitmap.Pixels().begin());
    return bitmap;
}

std::vector<TPixel> PixelsOf(const TBitmap& bitmap)
{
    return {bitmap.Pixels().begin(), bitmap.Pixels().end()};
}

} // namespace

TEST_CASE("only whole decimal texts that fit are integers")
{
    CHECK(ParseInt("+42") == 42);
    CHECK(ParseInt64("-3000000000") == -3'000'000'000);
    for (const auto* text : {"", " 1", "1 ", "1.5", "+-1", "0x10", "3000000000"}) {
        CAPTURE(text);
        CHECK_FALSE(ParseInt(text));
    }
}

TEST_CASE("any argument survives quoting")
{
    for (const std::string argument :
         {"", "plain", "two words", R"(C:\a b\)", R"(say "hi")", R"(\"\\" x\\)", "截图 1"}) {
        CAPTURE(argument);
        int count = 0;
        wchar_t** parsed = CommandLineToArgvW(Widen("program " + QuoteArgument(argument) + " last").c_str(), &count);
        REQUIRE(count == 3);
        CHECK(Narrow(parsed[1]) == argument);
        LocalFree(parsed);
    }
}

TEST_CASE("paths split at either separator and keep a drive's root")
{
    CHECK(FolderOf(R"(C:\a/b.txt)") == R"(C:\a)");
    // The separator stays here because C: alone means the current folder of that drive.
    CHECK(FolderOf(R"(C:\b.txt)") == R"(C:\)");
    CHECK(FolderOf("b.txt").empty());
    CHECK(ExtensionOf(R"(C:\a.b\c)").empty());
    CHECK(WithoutExtension("a.json.bak") == "a.json");
}

TEST_CASE("folders are created with their parents, and a file in the way is an error")
{
    const TTemporaryFolder folder;
    ForceFolders(folder / "甲\\乙\\");
    CHECK(FolderExists(folder / "甲\\乙"));
    PutFile(folder / "file", "");
    CHECK_THROWS_AS(ForceFolders(folder / "file\\below"), ESystemError);
    CHECK_THROWS_AS(ForceFolders("Q:\\no\\drive"), ESystemError);
}

TEST_CASE("a file written over another replaces it whole, and leaves nothing beside it")
{
    const TTemporaryFolder folder;
    const auto target = folder / "截图.png";
    WriteFileBytes(target, "new"); // Where nothing was.
    CHECK(ReadFileBytes(target) == "new");
    WriteFileBytes(target, "newer");
    CHECK(ReadFileBytes(target) == "newer");
    // A file with the obvious temporary name may belong to the user, so the replacement must pick
    // another name and leave this one alone.
    PutFile(folder / "截图.png.tmp", "the user's");
    WriteFileBytes(target, "newest");
    CHECK(ReadFileBytes(folder / "截图.png.tmp") == "the user's");
    CHECK(ListFolder(folder.Path()).size() == 2);
}

TEST_CASE("a new version that is not committed, or cannot take the old one's place, leaves the old one as it was")
{
    const TTemporaryFolder folder;
    const auto target = folder / "old.png";
    PutFile(target, "old");
    {
        TFileReplacement abandoned{target};
        abandoned.Write("half");
        CHECK(FileExists(abandoned.TemporaryPath()));
    }
    // A reader that does not let it be deleted, as a picture viewer may be.
    const auto reader = OpenFileHandle(target, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    CHECK_THROWS_AS(WriteFileBytes(target, "new"), ESystemError);
    // Reading still works because the open handle shares reading; it withholds only writing and
    // deletion, and the latter stops the replacement.
    CHECK(ReadFileBytes(target) == "old");
    CHECK(ListFolder(folder.Path()).size() == 1);
}

TEST_CASE("JSON reads fall back for other types, and absurd nesting is refused")
{
    const auto json =
        ParseJson(R"({"big": 18446744073709551615, "wide": 3000000000, "half": 2.5, "text": "7"})").value();
    // The number is 2^64 - 1, too large for a signed 64-bit integer, so the fallback is returned
    // instead of a wrapped value.
    CHECK(JsonInt64(json, "big", -1) == -1);
    CHECK(JsonInt(json, "wide", -1) == -1);
    CHECK(JsonInt(json, "half") == 2);
    CHECK(JsonInt(json, "text", -1) == -1);
    CHECK(JsonString(TJson::array(), "text", "none") == "none");
    CHECK_FALSE(ParseJson(std::string(100'000, '[') + std::string(100'000, ']')));
    // Brackets inside a string are not nesting, and the escaped quote before them must not be
    // taken for the string's end.
    CHECK(ParseJson("\"\\\"" + std::string(1000, '[') + '"'));
}

TEST_CASE("reducing a bitmap averages by area")
{
    const auto ramp = BitmapOf(4, {0, 40, 80, 0xFF0000C8});
    // Blue averages to (0 + 40) / 2 = 20 and (80 + 200) / 2 = 140, or 0x8C. Alpha averages to
    // 127.5, rounded to 0x80.
    CHECK(PixelsOf(ReduceBitmap(ramp, {2, 1})) == std::vector<TPixel>{20, 0x8000008C});
    // Each new pixel covers 4/3 of an old one. The last takes a third of 80 and all of 200: (80 /
    // 3 + 200) / (4 / 3) = 170, or 0xAA.
    CHECK(PixelsOf(ReduceBitmap(ramp, {3, 1})) == std::vector<TPixel>{10, 60, 0xBF0000AA});

    // The fourfold fast path agrees with the general one, which gets the same picture with each row doubled.
    std::vector<TPixel> noise(32 * 16), doubled;
    std::ranges::generate(noise, std::mt19937{1});
    for (size_t row = 0; row < 32; ++row)
        doubled.insert(doubled.end(), noise.begin() + row / 2 * 32, noise.begin() + (row / 2 + 1) * 32);
    // One picture shrinks by four both ways, the other by four across and eight down, so each
    // result averages the same values.
    CHECK(PixelsOf(ReduceBitmap(BitmapOf(32, noise), {8, 4})) == PixelsOf(ReduceBitmap(BitmapOf(32, doubled), {8, 4})));
}

TEST_CASE("a crop beyond the bitmap is zero there")
{
    // The box runs from column -1 to 2 and from row 1 to 3. Its first row is 0, 3, 4, and its
    // second lies wholly below the picture.
    CHECK(PixelsOf(BitmapOf(2, {1, 2, 3, 4}).Crop({-1, 1, 2, 3})) == std::vector<TPixel>{0, 3, 4, 0, 0, 0});
}

TEST_CASE("a child's output and exit code arrive, and closing its job ends it")
{
    const auto shell = EnvironmentValue("COMSPEC");
    TChildProcess talker{{shell, {"/c", "echo out&echo err>&2&exit 7"}}};
    REQUIRE(talker.WaitForExit(30s));
    CHECK(talker.ExitCode() == 7);
    CHECK(talker.ReadOutput() == "out\r\nerr\r\n");

    auto job = CreateKillOnCloseJob();
    // A step of 0 keeps the loop from ever reaching its end, so only closing the job can stop it.
    const TChildProcess endless{{shell, {"/c", "for /l %i in (1,0,2) do echo."}, {}, job.get()}};
    CHECK_FALSE(endless.WaitForExit(300ms));
    job.reset();
    CHECK(endless.WaitForExit(30s));
}

TEST_CASE("access tokens are 32 lower-case hexadecimal digits, new each time")
{
    const auto token = NewAccessToken();
    CHECK(token.size() == 32);
    CHECK(token.find_first_not_of("0123456789abcdef") == token.npos);
    CHECK(token != NewAccessToken());
}
