#include "recorder/RecordingWorker.h"

#include "platform/Files.h"
#include "platform/PreciseTimer.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "recorder/Mp4File.h"
#include "recorder/Mp4Fragments.h"

using namespace std::chrono;

namespace {

constexpr int LowestBitrate = 800'000;
constexpr int HighestBitrate = 25'000'000;
constexpr int PixelsPerBit = 8;
// At a low frame rate, a pause or a stop must not wait for the next frame.
constexpr auto LongestSleep = 10ms;

// Gives the note for the user; empty when there is no file or it cannot be renamed. The fragment that the failure cut
// short goes, as at a stop, so that the file plays to its end.
std::string KeepIncompleteFile(const std::string& path)
{
    if (!FileExists(path))
        return {};
    try {
        JoinMp4Fragments(path);
    } catch (const ESystemError&) {
        // A full disk may have no room for the new index; the cut is made before it is written.
    }
    const auto kept = path + ".incomplete";
    const bool moved = MoveFileW(Widen(path).c_str(), Widen(kept).c_str());
    return moved ? "\r\n未完成文件已保留：" + kept : std::string{};
}

} // namespace

TSize EncodedSize(TSize region)
{
    return {region.Width + region.Width % 2, region.Height + region.Height % 2};
}

int RecordingBitrate(TSize encoded, int fps)
{
    const int64_t pixelsPerSecond = int64_t{encoded.Width} * encoded.Height * fps;
    return static_cast<int>(std::clamp<int64_t>(pixelsPerSecond / PixelsPerBit, LowestBitrate, HighestBitrate));
}

void CaptureFrame(const TRect& region, bool drawCursor, TBitmap& frame)
{
    std::ranges::fill(frame.Pixels(), 0);
    CopyScreenRect(region, frame);
    if (drawCursor)
        DrawMouseCursor(frame, region.TopLeft());
}

TRecordingWorker::TRecordingWorker(std::string path, const TRect& region, const TDesktopToolsConfig& config)
    : m_path(std::move(path)),
      m_fps(std::clamp(config.RecordingFPS, RecordingFpsRange.Lowest, RecordingFpsRange.Highest)),
      m_drawCursor(config.RecordingCursor), m_region(region), m_thread([this] { Execute(); })
{}

TRecordingWorker::~TRecordingWorker()
{
    RequestStop();
}

TRecordingStatus TRecordingWorker::GetStatus() const
{
    const std::scoped_lock guard{m_lock};
    return m_status;
}

void TRecordingWorker::SetPaused(bool paused)
{
    const std::scoped_lock guard{m_lock};
    m_pauseRequested = paused;
    if (!paused && m_status.State == rsPaused)
        m_status.State = rsRecording; // At once, or a quick second toggle would be taken for another resume.
    m_requestChanged.notify_one();
}

void TRecordingWorker::RequestStop()
{
    const std::scoped_lock guard{m_lock};
    m_stopRequested = true;
    m_requestChanged.notify_one();
}

bool TRecordingWorker::MoveRegion(TPoint topLeft)
{
    const std::scoped_lock guard{m_lock};
    if (m_stopRequested || (m_status.State != rsRecording && m_status.State != rsPaused))
        return false;
    m_region = Box(topLeft, m_region.Size());
    return true;
}

TRect TRecordingWorker::GetRegion() const
{
    const std::scoped_lock guard{m_lock};
    return m_region;
}

void TRecordingWorker::Execute()
{
    try {
        Record();
        SetState(rsIdle);
    } catch (const std::exception& error) {
        SetState(rsFailed, error.what() + KeepIncompleteFile(m_path)); // The writer has let go of the file by now.
    }
}

void TRecordingWorker::Record()
{
    const TMediaFoundation mediaFoundation;
    const TSize size = EncodedSize(GetRegion().Size());
    TMFVideoWriter writer{mediaFoundation, m_path, size, m_fps, RecordingBitrate(size, m_fps)};
    TBitmap frame{size};
    WriteFrames(writer, frame);
    SetState(rsFinalizing);
    writer.Finish();
}

// There is no catching up: a late frame carries its real time, and the next is due one period after it.
void TRecordingWorker::WriteFrames(TMFVideoWriter& writer, TBitmap& frame)
{
    using TClock = TPreciseTimer::TClock;
    const auto period = milliseconds{1s} / m_fps;
    const auto sampleDuration = TMediaTime{1s} / m_fps;
    TPreciseTimer timer;
    auto start = TClock::now(); // Moved on by each pause.
    milliseconds due{}, lastFrame{};
    do {
        const auto now = TClock::now();
        const auto elapsed = floor<milliseconds>(now - start);
        SetElapsed(elapsed);
        const bool firstFrame = due == 0ms;
        if (!firstFrame && WaitWhilePaused()) {
            start += TClock::now() - now;
            due = lastFrame + 1ms; // At once, but no two frames may share a time.
        } else if (elapsed < due) {
            timer.SleepFor(std::min<TClock::duration>(start + due - now, LongestSleep));
        } else {
            CaptureFrame(GetRegion(), m_drawCursor, frame);
            writer.WriteFrame(frame.Pixels(), elapsed, sampleDuration);
            lastFrame = elapsed;
            due = elapsed + period;
        }
    } while (!StopRequested());
}

bool TRecordingWorker::WaitWhilePaused()
{
    std::unique_lock guard{m_lock};
    const bool paused = m_pauseRequested;
    while (m_pauseRequested && !m_stopRequested) {
        m_status.State = rsPaused;
        m_requestChanged.wait(guard);
    }
    return paused;
}

bool TRecordingWorker::StopRequested() const
{
    const std::scoped_lock guard{m_lock};
    return m_stopRequested;
}

void TRecordingWorker::SetElapsed(milliseconds elapsed)
{
    const std::scoped_lock guard{m_lock};
    m_status.Elapsed = elapsed;
}

void TRecordingWorker::SetState(TRecorderState state, std::string message)
{
    const std::scoped_lock guard{m_lock};
    m_status.State = state;
    m_status.Message = std::move(message);
}
