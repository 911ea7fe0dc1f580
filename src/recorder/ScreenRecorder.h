// Records a rectangle of the screen into an MP4 file, one recording at a time. GUI thread only.
#pragma once

#include "recorder/RecordingWorker.h"

#include <deque>
#include <memory>

// How a recording ended.
struct TRecordingEnd {
    bool Saved = false;
    std::string FilePath;
    std::string Message; // For the user, when it was not saved.
    int64_t ElapsedMs = 0;
    TSize RegionSize;
};

// Destroying it waits until a running recording is saved.
class TScreenRecorder {
public:
    // Throws when it cannot begin; what fails later ends the recording.
    void Start(const TRect& region, const TDesktopToolsConfig& config);
    void TogglePause();
    void Stop();
    // The size stays. False when no more frames will be taken.
    bool MoveRegion(TPoint topLeft);

    // Takes over the worker's status. The next four answer as of the last poll.
    void PollStatus();
    TRecorderState State() const { return m_state; }
    bool IsActive() const { return m_state != rsIdle && m_state != rsFailed; }
    int64_t GetElapsedMs() const { return m_elapsedMs; }
    // Of the running or the last recording.
    const std::string& FilePath() const { return m_filePath; }

    // The oldest end that a poll has found and nobody has taken. Every recording has exactly one, however short it
    // was, and it is here from the moment IsActive turns false. Its record of a recording in progress stays until the
    // taker has dealt with it (NoteRecordingEnded), so that a run that dies first leaves it to the next start.
    std::optional<TRecordingEnd> TakeEnd();

private:
    std::unique_ptr<TRecordingWorker> m_worker; // Exists exactly while the recorder is active.
    TRecorderState m_state = rsIdle;
    int64_t m_elapsedMs = 0;
    std::string m_filePath;
    std::deque<TRecordingEnd> m_ends;
};
