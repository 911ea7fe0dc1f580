/*
 * Records small regions of the real screen and checks the recorder's states, its timing and the
 * files it leaves. TRecording holds a recorder with its settings and folder; its helpers keep
 * calling PollStatus, through which a test learns that a pause or an end has arrived, and TakeEnd
 * then hands over each result once. Other tests use the bit rate, the sample pool and the MP4
 * writer directly. Calls recorded on the way to Media Foundation show which format and frames were
 * passed on.
 */
#include "MediaFixtures.h"

#include "platform/Paths.h"
#include "recorder/Mp4Fragments.h"
#include "recorder/SamplePool.h"
#include "recorder/ScreenRecorder.h"

#include <regex>

namespace {

// Both sides are odd, so that the encoded size, 102 × 76, differs from the region's.
constexpr TRect SmallRegion = Box(40, 40, 101, 75);

struct TRecording {
    // Config takes its path from Folder, so Folder comes first. Recorder comes last and is
    // destroyed first, while its folder still exists.
    TTemporaryFolder Folder;
    // Two folders that do not exist yet, one with a name outside ASCII. The cursor is left out so
    // that the mouse cannot alter the frames.
    TDesktopToolsConfig Config{.RecordingDirectory = Folder / "新\\videos", .RecordingCursor = false};
    TScreenRecorder Recorder;

    void PollUntil(const std::function<bool()>& condition)
    {
        REQUIRE(WaitUntil([&] {
            Recorder.PollStatus();
            return condition();
        }));
    }

    void RecordFor(int milliseconds)
    {
        // Counts the recorder's own time, which stands still in a pause, so this must not be
        // called during one.
        const int64_t until = Recorder.GetElapsedMs() + milliseconds;
        PollUntil([&] { return Recorder.GetElapsedMs() >= until; });
    }

    TRecordingEnd WaitForEnd()
    {
        PollUntil([&] { return !Recorder.IsActive(); });
        const auto end = Recorder.TakeEnd();
        REQUIRE(end);
        // Polls once more to show that the same end is not delivered twice.
        Recorder.PollStatus();
        CHECK_FALSE(Recorder.TakeEnd());
        return *end;
    }
};

} // namespace

TEST_CASE("the bit rate follows the pixels per second, within its limits")
{
    // The rate is an eighth of a bit per pixel: 102 × 76 × 30 pixels a second would give 29,070,
    // which is raised to the minimum.
    CHECK(RecordingBitrate({102, 76}, 30) == 800'000);
    CHECK(RecordingBitrate({1920, 1080}, 30) == 7'776'000);
    // Here the pixels per second, about 16 billion, do not fit in 32 bits; the result must still
    // be the maximum.
    CHECK(RecordingBitrate({16384, 16384}, 60) == 25'000'000);
}

TEST_CASE("a frame's sample is handed out again only once the writer has let go of it")
{
    WithMediaFoundation([&](const TMediaFoundation& mediaFoundation) {
        constexpr DWORD FrameBytes = 64 * 48 * 4;
        TSamplePool pool{mediaFoundation, FrameBytes};
        const auto held = pool.Take(); // As an encoder that queues its input keeps it.
        auto returned = pool.Take();
        REQUIRE(returned.Get() != held.Get());
        // A plain address, since a ComPtr would hold a reference and the sample would never count
        // as returned.
        const IMFSample* returnedAddress = returned.Get();
        returned.Reset();

        std::vector<ComPtr<IMFSample>> others; // Kept, so that only the returned sample can come back.
        CHECK(WaitUntil([&] {
            auto sample = pool.Take();
            REQUIRE(sample.Get() != held.Get());
            if (sample.Get() == returnedAddress) {
                ComPtr<IMFMediaBuffer> buffer;
                DWORD length = 0;
                REQUIRE(SUCCEEDED(sample->GetBufferByIndex(0, &buffer)));
                // A reused sample must again report a full frame as its length.
                CHECK((SUCCEEDED(buffer->GetCurrentLength(&length)) && length == FrameBytes));
                return true;
            }
            others.push_back(std::move(sample));
            return false;
        }));
    });
}

TEST_CASE("the MP4 writer refuses misuse, and its file keeps each whole second until it is finished")
{
    const TTemporaryFolder folder;
    const auto path = folder / "a.mp4", copy = folder / "copy.mp4";
    WithMediaFoundation([&](const TMediaFoundation& mediaFoundation) {
        const std::vector<TPixel> frame(64 * 48);
        TMFVideoWriter writer{mediaFoundation, path, {64, 48}, 10, 800'000};
        // One pixel short of a frame.
        CHECK_THROWS_WITH(writer.WriteFrame(std::span{frame}.subspan(1), 0ms, 100ms), "录像帧尺寸错误");
        for (int index = 0; index < 25; ++index)
            writer.WriteFrame(frame, index * 100ms, 100ms);
        // What a crash would leave now: a key frame, and with it a fragment, comes every second.
        PutFile(copy, ReadFileBytes(path));
        // Joins a copy, as the writer still has the original open. Of the 2500 ms written, only
        // the seconds from 0 and from 1000 are complete, hence 2000 below.
        REQUIRE(JoinMp4Fragments(copy));
        CHECK(ProbeMp4File(mediaFoundation, copy).value().DurationMs == 2000);
        writer.Finish();
        CHECK_NOTHROW(writer.Finish());
        CHECK_THROWS_WITH(writer.WriteFrame(frame, 2500ms, 100ms), "录像文件已结束");
        CHECK(ProbeMp4File(mediaFoundation, path).value().DurationMs == 2500);
    });
}

TEST_CASE_FIXTURE(TRecording, "a recording that is stopped at once still has a frame, at an even size and a valid rate")
{
    // Rates outside 1 to 60 are brought to the nearest limit.
    for (const auto& [asked, used] : {std::pair{0, 1}, {24, 24}, {120, 60}}) {
        CAPTURE(asked);
        Config.RecordingFPS = asked;
        Recorder.Start(SmallRegion, Config);
        // Stopped before any wait, so the recording may not have captured anything yet.
        Recorder.Stop();
        CHECK(Recorder.State() == rsStopRequested);
        CHECK_FALSE(Recorder.MoveRegion({0, 0}));
        const auto end = WaitForEnd();
        REQUIRE_MESSAGE(end.Saved, end.Message);
        CHECK(Recorder.State() == rsIdle);
        // The end reports the region as asked, while the file has the size rounded up to even
        // numbers.
        CHECK(end.RegionSize == SmallRegion.Size());
        CHECK(FolderOf(end.FilePath) == Config.RecordingDirectory);
        CHECK(std::regex_match(FileNameOf(end.FilePath), std::regex{R"(录屏-\d{8}-\d{6}-[0-9A-F]{6}\.mp4)"}));

        const auto format = TakeRecordedCalls("BeginWriting").back();
        CHECK(TSize{format["width"], format["height"]} == TSize{102, 76});
        CHECK(format["fps"] == used);
        CHECK(format["bitrate"] == 800'000);
        CHECK(format["hardware"] == false);
        CHECK(format["fragmented"] == true);
        // Spacing counts frames, so a value equal to the rate means one key frame a second, and
        // that is how much a crash can cost.
        CHECK(format["keyFrameSpacing"] == used);
    }
}

TEST_CASE_FIXTURE(TRecording, "a pause is left out of the elapsed time and of the file")
{
    const auto began = TickCount();
    Recorder.Start(SmallRegion, Config);
    RecordFor(100);
    for (int pause = 0; pause < 2; ++pause) { // The second follows the resume at once.
        Recorder.TogglePause();
        // A pause is first only requested; the state changes to paused later, while a resume below
        // takes effect at once.
        CHECK(Recorder.State() == rsPauseRequested);
        PollUntil([&] { return Recorder.State() == rsPaused; });
        const int64_t pausedAt = Recorder.GetElapsedMs();
        Sleep(500);
        Recorder.PollStatus();
        CHECK(Recorder.GetElapsedMs() == pausedAt);
        Recorder.TogglePause();
        CHECK(Recorder.State() == rsRecording);
    }
    RecordFor(200);
    Recorder.TogglePause();
    PollUntil([&] { return Recorder.State() == rsPaused; });
    // Stops while paused, so the end has to come without a resume.
    Recorder.Stop();

    const auto end = WaitForEnd();
    CHECK(end.Saved);
    CHECK(end.ElapsedMs >= 300);
    // The two pauses last at least 1000 ms together; 50 ms are allowed for inexact timing.
    CHECK(end.ElapsedMs <= (TickCount() - began).count() - 950);
    const auto file = TakeRecordedCalls("Finalize").back();
    CHECK(file["lastFrameMs"] <= end.ElapsedMs);
    CHECK(file["lastFrameMs"] >= 200);
    // For 330 ms this allows 10 + 3 = 13 frames. Frames written during the pauses would go far
    // beyond it.
    CHECK(file["frames"] <= end.ElapsedMs / 33 + 3); // One more after each pause.
}

TEST_CASE_FIXTURE(TRecording, "frames show the region where it is now, with black padding")
{
    TForm red{{.StayOnTop = true}};
    red.SetColor(Rgb(0xFF0000));
    red.SetPixelBounds(Box(400, 300, 200, 200));
    red.ShowNoActivate();
    // Lies wholly within the red window, while SmallRegion ends at x = 141, well to the left of
    // it.
    const TRect inside = Box({420, 320}, SmallRegion.Size());
    TBitmap frame{EncodedSize(inside.Size())};
    REQUIRE(WaitUntil([&] {
        // White before each try, so that both the red and the black padding must come from the
        // capture itself.
        std::ranges::fill(frame.Pixels(), ToPixel(White));
        CaptureFrame(inside, false, frame);
        // The last pixel of the 101 × 75 region; column 101 and row 75 are the padding. The wait
        // gives the window time to appear.
        return ColorAt(frame, 100, 74) == Rgb(0xFF0000);
    }));
    CHECK(ColorAt(frame, 101, 10) == Black);
    CHECK(ColorAt(frame, 10, 75) == Black);

    const std::string redMacroblock(16 * 16, 82); // The stand-in stores the luma as it is.
    const auto hasRed = [&] { return ReadFileBytes(Recorder.FilePath()).find(redMacroblock) != std::string::npos; };
    Recorder.Start(SmallRegion, Config);
    RecordFor(100);
    // Shows that the red found later is due to the move.
    CHECK_FALSE(hasRed());
    CHECK(Recorder.MoveRegion(inside.TopLeft()));
    PollUntil(hasRed);
}

TEST_CASE_FIXTURE(TRecording, "a start that cannot work says why and leaves the recorder as it was")
{
    // Too narrow, too high, and edges whose difference overflows: INT_MIN + 50 less INT_MAX would
    // wrap to 51 in 32 bits and look like a valid width.
    for (const auto& region : {Box(0, 0, 1, 50), Box(0, 0, 50, 16385), TRect{INT_MAX, 0, INT_MIN + 50, 50}})
        CHECK_THROWS_WITH(Recorder.Start(region, Config), "录屏区域尺寸无效。");
    // A file stands where the folder's parent should be, so the folder cannot be created.
    PutFile(Folder / "file", "");
    CHECK_THROWS_WITH(Recorder.Start(SmallRegion, {.RecordingDirectory = Folder / "file\\videos"}),
                      "无法创建录屏保存目录。");
    CHECK(Recorder.State() == rsIdle);
    // A start that throws leaves no end to take; the exception is the only report.
    CHECK_FALSE(Recorder.TakeEnd());

    Recorder.Start(SmallRegion, Config);
    const auto path = Recorder.FilePath();
    CHECK_THROWS_WITH(Recorder.Start(SmallRegion, Config), "已有录屏正在进行。");
    // The refused start must not replace the path of the recording that is running.
    CHECK(Recorder.FilePath() == path);
}

TEST_CASE_FIXTURE(TRecording, "each failure ends its recording once, names its step and keeps the partial file")
{
    const struct {
        const char *Call, *Step;
        bool HasFile;
    } cases[] = {
        {"MFCreateSinkWriterFromURL", "创建 MP4 文件", false},
        {"AddStream", "添加 H.264 视频轨", true},
        {"SetInputMediaType", "设置系统颜色转换", true},
        {"BeginWriting", "开始 MP4 录制", true},
        {"WriteSample", "编码视频帧", true},
        {"Finalize", "保存 MP4 录像", true},
    };
    for (const auto& [call, step, hasFile] : cases) {
        // Lasts for one round, so each recording meets a single failing step. The next Start also
        // shows that a failed recorder can be used again.
        const TFailingStep failing{call};
        Recorder.Start(SmallRegion, Config);
        Recorder.Stop();
        const auto end = WaitForEnd();
        const auto kept = end.FilePath + ".incomplete";
        CHECK_FALSE(end.Saved);
        CHECK(Recorder.State() == rsFailed);
        // A kept file is named on a second line; when creating the file is what failed, there is
        // none to name.
        CHECK(end.Message == Format("{}失败（0x80004005）{}", step, hasFile ? "\r\n未完成文件已保留：" + kept : ""));
        CHECK(FileExists(kept) == hasFile);
        CHECK_FALSE(FileExists(end.FilePath));
    }
}

TEST_CASE_FIXTURE(TRecording, "an end is not lost when the next recording starts before it is taken")
{
    std::vector<std::string> paths;
    for (int recording = 0; recording < 2; ++recording) {
        Recorder.Start(SmallRegion, Config);
        paths.push_back(Recorder.FilePath());
        Recorder.Stop();
        // Leaves the end untaken on purpose, so that two are waiting after the loop.
        PollUntil([&] { return !Recorder.IsActive(); });
    }
    // Ends come out in the order in which the recordings were made.
    for (const auto& path : paths)
        CHECK(Recorder.TakeEnd().value().FilePath == path);
    CHECK_FALSE(Recorder.TakeEnd());
}

TEST_CASE_FIXTURE(TRecording, "destroying the recorder finishes the file, even during a pause")
{
    // Held by pointer so that the test can destroy it and then look at the file.
    auto recorder = std::make_unique<TScreenRecorder>();
    recorder->Start(SmallRegion, Config);
    recorder->TogglePause();
    const auto path = recorder->FilePath();
    recorder.reset();
    // Probed with no wait, so the destructor must not return before the file is complete.
    WithMediaFoundation([&](const TMediaFoundation& mediaFoundation) { CHECK(ProbeMp4File(mediaFoundation, path)); });
}
