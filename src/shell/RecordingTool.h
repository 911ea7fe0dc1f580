// Drives the screen recorder from the recording frame and the hot keys, and reports how each recording ends.
#pragma once

#include "recorder/ScreenRecorder.h"
#include "shell/FrameHost.h"

class TRecordingTool {
public:
    TRecordingTool(TToolContext& context, TFrameHost& host);

    // Shows the frame; when it is showing, starts; while recording, stops.
    void ToggleRecording();
    void TogglePause() { m_recorder.TogglePause(); }
    void Stop() { m_recorder.Stop(); }
    // On every tick.
    void UpdateRecordingStatus();

    // Until the recording's end has been dealt with.
    bool IsActive() const { return m_active; }
    // The file being written; empty for none.
    std::string RecordingInProgress() const { return m_recorder.IsActive() ? m_recorder.FilePath() : ""; }

    // The file is in the media library. Not fired once the exit has begun.
    std::function<void(const std::string& path)> OnSaved;
    TNotifyEvent OnFilesChanged; // A recording has begun or failed.

private:
    void RecoverDeadRecordings();
    void StartRecordingFromPicker(const TRect& region);
    void ShowProgress();
    void RecordingSaved(const TRecordingEnd& end);
    void ForgetRecording(const std::string& path);

    TToolContext& m_context;
    TFrameHost& m_host;
    TScreenRecorder m_recorder;
    bool m_active = false;
    bool m_firstUpdate = true;
};
