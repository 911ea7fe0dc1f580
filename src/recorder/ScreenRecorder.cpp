/*
 * Runs one recording at a time by owning a worker and mirroring its state for the GUI. Start
 * checks the request and creates the worker, while TogglePause and Stop only ask it to change and
 * hold a "requested" state meanwhile. PollStatus has to be called regularly, since it alone takes
 * over the worker's answer, and on an end it queues the result for TakeEnd and destroys the
 * worker.
 */
#include "recorder/ScreenRecorder.h"

#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/MediaFoundation.h"
#include "platform/Paths.h"
#include "recorder/RecordingJournal.h"

namespace {

constexpr int ShortestSide = 2;
constexpr int LongestSide = 16384;

// Taken as 64-bit values, so the difference of far-apart int coordinates cannot overflow. A
// reversed rectangle gives a negative side and is refused.
bool IsRecordableSide(int64_t from, int64_t to)
{
    return to - from >= ShortestSide && to - from <= LongestSide;
}

} // namespace

void TScreenRecorder::Start(const TRect& region, const TDesktopToolsConfig& config)
{
    // A recording that ended since the last poll is queued here, so it neither blocks the new one
    // nor loses its end.
    PollStatus();
    if (IsActive())
        throw EUserError("已有录屏正在进行。");
    if (!IsMediaFoundationAvailable())
        throw EUserError("系统未安装 Media Foundation；Windows N 版请安装 Media Feature Pack。");
    if (!IsRecordableSide(region.Left, region.Right) || !IsRecordableSide(region.Top, region.Bottom))
        throw EUserError("录屏区域尺寸无效。");
    try {
        ForceFolders(config.RecordingDirectory);
    } catch (const ESystemError&) {
        throw EUserError("无法创建录屏保存目录。");
    }

    m_filePath = JoinPath(config.RecordingDirectory, NewMediaFileName("录屏-", ".mp4"));
    NoteRecordingStarted(m_filePath);
    m_worker = std::make_unique<TRecordingWorker>(m_filePath, region, config);
    m_elapsedMs = 0;
    // Set last: if the worker's constructor throws, the recorder stays inactive.
    m_state = rsRecording;
}

void TScreenRecorder::TogglePause()
{
    PollStatus();
    if (m_state != rsRecording && m_state != rsPaused)
        return;
    const bool pause = m_state == rsRecording;
    m_worker->SetPaused(pause);
    m_state = pause ? rsPauseRequested : rsRecording;
}

void TScreenRecorder::Stop()
{
    if (!IsActive())
        return;
    m_worker->RequestStop();
    m_state = rsStopRequested;
}

bool TScreenRecorder::MoveRegion(TPoint topLeft)
{
    return IsActive() && m_worker->MoveRegion(topLeft);
}

void TScreenRecorder::PollStatus()
{
    if (!IsActive())
        return;
    const auto status = m_worker->GetStatus();
    // A worker that has not yet acted on a request still reports its old state, which must not
    // undo the request. After a pause request, rsRecording is ignored, but rsPaused or an end is
    // taken over.
    const bool pausePending = m_state == rsPauseRequested && status.State == rsRecording;
    const bool stopPending = m_state == rsStopRequested && (status.State == rsRecording || status.State == rsPaused);
    if (!pausePending && !stopPending)
        m_state = status.State;
    m_elapsedMs = status.Elapsed.count();

    if (!IsActive()) {
        // Built before the reset, because the region is still read from the worker.
        m_ends.push_back({m_state == rsIdle, m_filePath, status.Message, m_elapsedMs, m_worker->GetRegion().Size()});
        m_worker.reset();
    }
}

std::optional<TRecordingEnd> TScreenRecorder::TakeEnd()
{
    if (m_ends.empty())
        return std::nullopt;
    auto end = std::move(m_ends.front());
    m_ends.pop_front();
    return end;
}
