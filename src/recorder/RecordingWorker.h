// The thread of one recording: it grabs the screen at a steady pace and feeds the MP4 writer.
#pragma once

#include "platform/Bitmap.h"
#include "settings/ToolSettings.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

enum TRecorderState {
    rsIdle, // For a worker: its file is saved.
    rsRecording,
    rsPauseRequested, // This and rsStopRequested are the recorder's alone.
    rsPaused,
    rsStopRequested,
    rsFinalizing,
    rsFailed,
};

struct TRecordingStatus {
    TRecorderState State = rsIdle;
    std::chrono::milliseconds Elapsed{}; // Without the pauses.
    std::string Message;                 // Why it failed.
};

// H.264 needs even sides, so an odd one gains a pixel.
TSize EncodedSize(TSize region);
int RecordingBitrate(TSize encoded, int fps);
// What the region does not cover of the frame is black.
void CaptureFrame(const TRect& region, bool drawCursor, TBitmap& frame);

class TMFVideoWriter;

// Starts at once, and always writes one frame before it pauses or stops.
class TRecordingWorker {
public:
    TRecordingWorker(std::string path, const TRect& region, const TDesktopToolsConfig& config);
    // Stops, and waits until the file is finished.
    ~TRecordingWorker();

    TRecordingStatus GetStatus() const;
    void SetPaused(bool paused);
    void RequestStop();
    // Refused once it has been asked to stop, or has ended.
    bool MoveRegion(TPoint topLeft);
    TRect GetRegion() const;

private:
    void Execute();
    void Record();
    void WriteFrames(TMFVideoWriter& writer, TBitmap& frame);
    // True when there was a pause.
    bool WaitWhilePaused();
    bool StopRequested() const;
    void SetElapsed(std::chrono::milliseconds elapsed);
    void SetState(TRecorderState state, std::string message = {});

    const std::string m_path;
    const int m_fps;
    const bool m_drawCursor;

    mutable std::mutex
        m_lock; // Guards the status, the region and the requests; never held while capturing or encoding.
    std::condition_variable m_requestChanged;
    TRecordingStatus m_status{rsRecording};
    TRect m_region;
    bool m_pauseRequested = false;
    bool m_stopRequested = false;

    std::jthread m_thread;
};
