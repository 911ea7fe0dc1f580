// Keeps one region frame, from its first use until the user closes it, and serves the requests that the recording and
// the live frame have in common. The tool that the frame belongs to gets the others.
#pragma once

#include "recorder/RegionPicker.h"
#include "shell/ToolContext.h"

class TFrameHost {
public:
    TFrameHost(TToolContext& context, TFrameKind kind) : m_context(context), m_kind(kind) {}

    // Null before Create, and after the user has closed it.
    TRegionPicker* Frame() const { return m_frame.get(); }
    // Makes the frame at its stored place and shows it, idle.
    void Create();

    // Both tools encode with it; throws what to tell the user when it is missing.
    static void RequireMediaFoundation();

    // These do nothing without a frame.
    void ResetToIdle(); // Nor once the exit has begun.
    void CloseFrame();
    void CloseMenu();

    // A screenshot leaves the frame visible above the frozen screen, but out of the picture and out of the way.
    void BeginScreenshot();
    void RaiseAboveSelector();
    void EndScreenshot();

    // For the frame's tool.
    std::function<bool()> ToolActive; // Whether it is recording or streaming.
    std::function<void(const TRect&region)> OnStartRequest, OnRegionChanged;
    TNotifyEvent OnPauseResume, OnStop, OnCopyLiveUrl;
    TNotifyEvent OnClosed; // By the user; Frame is null already.

    // For the other tools.
    std::function<void(const TRect&region)> OnCaptureRegion, OnCopyRegionImage;
    TNotifyEvent OnOpenFileList, OnHideWorkspace;

private:
    void PickerCommand(TFrameCommand command);
    void PickerClosed();
    void ReselectRegion();

    TToolContext& m_context;
    const TFrameKind m_kind;
    std::unique_ptr<TRegionPicker> m_frame;
    bool m_visibleBeforeScreenshot = false; // Only ever true of the present frame.
};
