// Drives the live stream from the live frame, the hot keys and the settings window, and tells them how it stands.
#pragma once

#include "recorder/LiveController.h"
#include "settingswindow/LiveControl.h"
#include "shell/FrameHost.h"

class TLiveTool {
public:
    TLiveTool(TToolContext& context, TFrameHost& host);

    // Shows the frame; while streaming, stops.
    void ToggleLive();
    void StopLiveSession();
    void CopyLiveUrl();
    // On every tick.
    void PollLive();

    bool IsActive() const { return m_controller.IsRunning(); }

    std::function<void(const TLiveControlState&)> OnStatus;
    std::function<void(bool success, const std::string& message)> OnCopyResult;

private:
    void StartLiveFromPicker(const TRect& region);
    void UpdateLiveStatus(const TJson& info);
    void ReportFailure(const std::string& message);
    void SetLiveStatus(TLiveStatus status, std::string text = {});

    TToolContext& m_context;
    TFrameHost& m_host;
    TLiveController m_controller;
    TLiveControlState m_state; // Its address is empty unless the stream is live.
};

// The first web address among the library's, unless the current one is still there or there is none.
std::string ChooseLiveUrl(const TJson& urls, const std::string& current);
