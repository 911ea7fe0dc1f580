// The tools controller: the one object through which the main form reaches every tool. It owns the tools, each a
// class of its own, and wires them to each other and to the hot keys.
#pragma once

#include "forms/Form.h"
#include "shell/LiveTool.h"
#include "shell/OcrTool.h"
#include "shell/ScreenshotTool.h"
#include "shell/RecordingTool.h"
#include "shell/SettingsTool.h"
#include "shell/ToolContext.h"
#include "shell/ToolHotkeys.h"

class TDesktopTools {
public:
    // The owner's window receives the hot keys.
    TDesktopTools(TForm& owner, std::function<void(const std::string&)> onNotify);
    ~TDesktopTools();

    const TDesktopToolsConfig& Config() const { return m_context.Config; }

    // Gives a line for each key that failed.
    std::string RegisterToolHotkeys();
    // The data files that could not be loaded at start, one line each; empty when there is none.
    std::string StartupProblems() const;
    void HandleToolHotkey(int id);

    void TakeScreenshot();
    void ToggleRecording();
    void ToggleLive();
    void OpenCaptureHub();
    void OpenSettings();

    // The tools' share of the main form's tick.
    void UpdateRecordingStatus();
    // Begins the exit. It is complete once IsRecording is false.
    void RequestStop();
    bool IsRecording() const;

    TNotifyEvent OnConfigChanged; // The tools or clock settings were saved.

private:
    void WireSettings();
    void WireScreenshots();
    void WireFrames();
    void WireLive();
    std::array<TFrameHost*, 2> FrameHosts() { return {&m_recordingFrame, &m_liveFrame}; }
    void RunToolAction(TToolAction action);
    void SetHotkeysSuspended(bool suspended);
    void ReloadToolsConfig();

    TToolContext m_context;
    TToolHotkeys m_hotkeys;
    TOcrTool m_ocr{m_context};
    TScreenshotTool m_screenshots{m_context};
    bool m_hotkeysSuspended = false; // The settings window is choosing one.
    TSettingsTool m_settings{m_context};
    TFrameHost m_recordingFrame{m_context, TFrameKind::Recording};
    TFrameHost m_liveFrame{m_context, TFrameKind::Live};
    TRecordingTool m_recording{m_context, m_recordingFrame};
    TLiveTool m_live{m_context, m_liveFrame};
};
