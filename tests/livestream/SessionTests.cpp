/*
 * Exercises the livestream code at two levels: through the four C entry points of Castrelle.dll,
 * and by direct calls to the helpers for addresses, ports, bit rate and pixel conversion. TLibrary
 * loads the DLL and turns a refused job into its error text, read back from the JSON status
 * document. The cases that use the DLL share its state within one process, which goes from not
 * loaded, through untouched, to failed.
 */
#include "livestream/LiveAddresses.h"

#include "TestSupport.h"
#include "livestream/LiveJob.h"
#include "livestream/NV12.h"
#include "livestream/NativeLivePublisher.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "platform/Text.h"
#include "recorder/LiveController.h"

#include <random>

namespace {

struct TLibrary {
    TUniqueModule Module{LoadLibraryW(L"Castrelle.dll")};
    decltype(Live_Start)* Start;
    decltype(Live_Stop)* Stop;
    decltype(Live_Poll)* Poll;
    decltype(Live_GetInfo)* GetInfo;

    TLibrary()
    {
        REQUIRE((BindExport(Module.get(), "Live_Start", Start) && BindExport(Module.get(), "Live_Stop", Stop) &&
                 BindExport(Module.get(), "Live_Poll", Poll) && BindExport(Module.get(), "Live_GetInfo", GetInfo)));
    }

    std::string Error()
    {
        wchar_t text[4096];
        GetInfo(text, std::size(text));
        return JsonString(TJson::parse(Narrow(text)), "error");
    }

    // Expects a refusal to be complete when Start returns: the very next Poll must already say
    // Failed, with the reason in the status document.
    std::string ErrorOfStart(const std::string& job)
    {
        CHECK(Start(Widen(job).c_str()) == 0);
        CHECK(Poll() == TLiveState::Failed);
        return Error();
    }
};

// Slow reference for ConvertToNV12: all luma rows, then one U and V byte pair for each 2 × 2
// block. Width and height must be even, or at(x + 1, y + 1) would leave the picture.
std::vector<uint8_t> PlainNV12(const std::vector<TPixel>& pixels, int width, int height)
{
    const auto at = [&](int x, int y, int shift) { return static_cast<int>(pixels[y * width + x] >> shift & 0xFF); };
    std::vector<uint8_t> nv12;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            nv12.push_back((66 * at(x, y, 16) + 129 * at(x, y, 8) + 25 * at(x, y, 0) + 128) / 256 + 16);
    }
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            const auto mean = [&](int s) {
                return (at(x, y, s) + at(x + 1, y, s) + at(x, y + 1, s) + at(x + 1, y + 1, s)) / 4;
            };
            // The division rounds toward zero for negative sums too. Pure red gives (-38 * 255 +
            // 128) / 256 = -37 and so the byte 91, where a right shift would give 90.
            nv12.push_back((112 * mean(0) - 38 * mean(16) - 74 * mean(8) + 128) / 256 + 128);
            nv12.push_back((112 * mean(16) - 94 * mean(8) - 18 * mean(0) + 128) / 256 + 128);
        }
    }
    return nv12;
}

} // namespace

// Once called, the library stays loaded with its state, so the order of these three matters.
TEST_CASE("the controller tells a missing library from a wrong one, and tries again")
{
    const auto library = Widen(JoinPath(ProgramFolder(), "Castrelle.dll"));
    REQUIRE(MoveFileW(library.c_str(), (library + L".away").c_str()));
    // The wrong DLL written below takes the original's name, so the restore has to replace a file.
    // It runs after the controller is destroyed.
    const TScopeExit restore{
        [&] { MoveFileExW((library + L".away").c_str(), library.c_str(), MOVEFILE_REPLACE_EXISTING); }};
    TLiveController controller;
    CHECK_THROWS_WITH(controller.Start(Box(0, 0, 64, 64), {}), "找不到直播控制组件，请完整解压 Windows ZIP。");
    WriteFileBytes(Narrow(library), ReadFileBytes(EnvironmentValue("SystemRoot") + "\\system32\\h264encoder.dll"));
    CHECK_THROWS_WITH(controller.Start(Box(0, 0, 64, 64), {}), "直播控制组件版本不兼容。");
    // The rejected module has to be unloaded again, or its file would be locked against the
    // restore.
    CHECK_FALSE(GetModuleHandleW(library.c_str()));
    CHECK(controller.Poll() == TLiveState::Stopped);
    CHECK(controller.GetInfo() == TJson::object());
}

TEST_CASE_FIXTURE(TLibrary, "the status document fits any buffer")
{
    const std::wstring expected =
        LR"({"state":0,"error":"","viewers":0,"maxViewers":0,"port":0,"mediaUDPPort":0,"mediaTCPPort":0,)"
        LR"("encoder":"Windows Media Foundation","server":"SRS","captureSource":"desktop","urls":[],"processes":[]})";
    const auto needed = static_cast<int>(expected.size() + 1);
    Stop();
    // A null job is refused without recording a reason: the document expected below still has an
    // empty error.
    CHECK(Start(nullptr) == 0);
    CHECK(GetInfo(nullptr, 10) == needed);
    for (const int size : {0, 1, needed - 1, needed, needed + 1}) {
        // The # filler reaches past the largest size tried, so what stands before the first # is
        // exactly what GetInfo wrote.
        std::wstring buffer(needed + 2, L'#');
        CHECK(GetInfo(buffer.data(), size) == needed);
        // One place goes to the terminator: size 1 gets nothing else, size needed - 1 loses the
        // closing brace, and size 0 leaves the buffer untouched.
        const auto written = size == 0 ? "" : Narrow(expected).substr(0, size - 1) + '\0';
        CHECK(Split(Narrow(buffer), '#').front() == written);
    }
    CHECK((GetProcAddress(Module.get(), MAKEINTRESOURCEA(5)) == nullptr));
}

TEST_CASE_FIXTURE(TLibrary, "a bad job fails with its reason, which outlasts a stop")
{
    const TTemporaryFolder folder;
    PutFile(folder / "file", "");
    const auto jobWith = [&](const char* changes) {
        // Valid except that the session lies below a plain file, so a job that passes the checks
        // on its settings still fails at its folder.
        TJson job{{"root", folder.Path()}, {"session", folder / "file\\below"}, {"width", 2}, {"height", 2}};
        job.update(TJson::parse(changes));
        return DumpJson(job);
    };
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits. 17 * 5882353 is 100,000,001, one pixel
    // more than the 10000 * 10000 that gets past this check below.
    for (const char* changes : {R"({"fps":31})", R"({"fps":0})", R"({"quality":29})", R"({"quality":96})",
                                R"({"port":1023})", R"({"maxViewers":0})", R"({"maxViewers":101})", R"({"width":1})",
                                R"({"width":65536,"height":65536})", R"({"width":17,"height":5882353})"}) {
        CAPTURE(changes);
        CHECK(ErrorOfStart(jobWith(changes)) == "Invalid stream settings");
    }
    CHECK(ErrorOfStart(jobWith(R"({"root":7})")) == "Missing stream paths");
    CHECK(ErrorOfStart(jobWith(R"({"fps":"99","width":10000,"height":10000})")) == "Unable to create session folder");
    for (const char* job : {R"({"root":"\ud83d"})", R"({"root":"\ud83d\u0041"})", R"({"root":"\ude00\ude00"})"})
        CHECK(ErrorOfStart(job) == "Invalid Unicode path escape");
    const std::pair<std::string, std::string> unreadable[]{{"", "Invalid stream settings"},
                                                           {R"({"root":"\)", "Invalid stream settings"},
                                                           {R"({"port":8e276765})", "Invalid stream settings"},
                                                           {"[]", "The stream settings are not a JSON object"}};
    for (const auto& [job, error] : unreadable)
        CHECK(ErrorOfStart(job) == error);

    const auto error = Error();
    Stop();
    CHECK(Poll() == TLiveState::Stopped);
    CHECK(Error() == error);
}

TEST_CASE("only escapes of non-ASCII characters inside strings are decoded")
{
    CHECK(DecodeNonAsciiEscapes(R"(\u4e2d "\"\u4E2d\u0041\\u4e2d\ud83d\ude00\u12g4\u12")") ==
          R"(\u4e2d "\"中\u0041\\u4e2d😀\u12g4\u12")");
}

TEST_CASE("viewer addresses begin with home networks and end with this computer")
{
    const std::string addresses[]{"10.0.0.5", "127.0.0.1", "192.168.1.7", "10.0.0.5", "192.168.2.8"};
    CHECK(Join(BuildViewerUrls(addresses, 80, "T"), " ") ==
          "http://192.168.2.8:80/T/ http://192.168.1.7:80/T/ http://10.0.0.5:80/T/ http://127.0.0.1:80/T/");
}

TEST_CASE("the viewer port is never the media port too")
{
    const TWinsock winsock;
    const auto ports = TPortReservation{}.FindSessionPorts(8189);
    CHECK(ports.HttpPort != ports.MediaTcpPort);
}

TEST_CASE("the bit rate follows area, rate and quality within its limits")
{
    const auto bitrate = [](int width, int height, int fps, int quality) {
        return TPublisherSettings{Box(0, 0, width, height), fps, quality}.Bitrate();
    };
    // Lies between the limits and works out at about 0.19 bits for each of the 641 * 361 * 15
    // pixels in a second. The next two land exactly on the lower and the upper limit.
    CHECK(bitrate(641, 361, 15, 75) == 659493);
    CHECK(bitrate(320, 240, 1, 30) == 300'000);
    CHECK(bitrate(3840, 2160, 30, 95) == 20'000'000);
}

TEST_CASE("the NV12 conversion gives the plain formula's bytes at every width")
{
    std::mt19937 random{1};
    for (int width = 2; width <= 34; width += 2) {
        constexpr int Height = 600;
        std::vector<TPixel> pixels(width * Height);
        std::ranges::generate(pixels, std::ref(random));
        // Each bit of corner switches one channel between 0 and 0xFF: 2 * 0x7F80 is 0xFF00, and 4
        // * 0x3FC000 is 0xFF0000.
        for (int corner = 0; corner < 8; ++corner) // Two rows of each corner of the colour cube.
            std::fill_n(&pixels[corner * 2 * width], 2 * width,
                        (corner & 1) * 0xFF | (corner & 2) * 0x7F80 | (corner & 4) * 0x3FC000);
        std::vector<uint8_t> nv12(NV12Size(width, Height));
        ConvertToNV12(pixels.data(), nv12.data(), width, Height);
        CHECK((nv12 == PlainNV12(pixels, width, Height)));
    }
}
