/*
 * Holds at most one frame window for a tool and passes its events on as the host's own. Create
 * wires the frame, PickerCommand sorts its commands, and PickerClosed lets it go. Calls from
 * outside do nothing to a missing frame, while the handlers of the frame's events count on it
 * being there. A screenshot runs through BeginScreenshot, RaiseAboveSelector and EndScreenshot,
 * which share m_visibleBeforeScreenshot.
 */
#include "shell/FrameHost.h"

#include "capture/ScreenSelector.h"
#include "platform/Files.h"
#include "platform/MediaFoundation.h"
#include "platform/Scope.h"
#include "settings/ShellFileActions.h"

void TFrameHost::Create()
{
    m_frame = std::make_unique<TRegionPicker>(LoadFrameRect(m_kind), m_kind);
    m_frame->OnStartRequest = [this](const TRect& region) { Fire(OnStartRequest, region); };
    m_frame->OnRegionChanged = [this](const TRect& region) { Fire(OnRegionChanged, region); };
    m_frame->OnFrameCommand = [this](TFrameCommand command) { PickerCommand(command); };
    m_frame->OnCloseRequest = [this] { PickerClosed(); };
    m_frame->ResetToIdle();
}

void TFrameHost::RequireMediaFoundation()
{
    if (!IsMediaFoundationAvailable())
        throw EUserError("系统缺少 Media Foundation，请在 Windows 可选功能中安装媒体功能包。");
}

void TFrameHost::ResetToIdle()
{
    if (m_frame && !m_context.Closing)
        m_frame->ResetToIdle();
}

void TFrameHost::CloseFrame()
{
    if (m_frame)
        m_frame->CloseFrame();
}

void TFrameHost::CloseMenu()
{
    if (m_frame)
        m_frame->CloseMenu();
}

void TFrameHost::BeginScreenshot()
{
    // Read before screenshot mode is switched on, since that may change the visibility.
    m_visibleBeforeScreenshot = m_frame && m_frame->Visible();
    if (m_frame)
        m_frame->SetScreenshotMode(true);
}

void TFrameHost::RaiseAboveSelector()
{
    // The flag is true only with a frame present, and PickerClosed clears it, so m_frame needs no
    // test of its own.
    if (m_visibleBeforeScreenshot)
        m_frame->BringToTop();
}

void TFrameHost::EndScreenshot()
{
    const bool wasVisible = std::exchange(m_visibleBeforeScreenshot, false);
    if (!m_frame)
        return;
    m_frame->SetScreenshotMode(false);
    // The frame still counts as running but its tool has stopped, as when a recording ends during
    // the capture; such a frame is not shown again.
    const bool endedMeanwhile = m_frame->Running() && !ToolActive();
    if (wasVisible && !endedMeanwhile && !m_context.Closing)
        m_frame->ShowNoActivate();
}

void TFrameHost::PickerCommand(TFrameCommand command)
{
    switch (command) {
    case fcPauseResume:
        return Fire(OnPauseResume);
    case fcStop:
        return Fire(OnStop);
    case fcReselectRegion:
        return ReselectRegion();
    case fcCaptureRegion:
        return Fire(OnCaptureRegion, m_frame->Region());
    case fcCopyLiveUrl:
        return Fire(OnCopyLiveUrl);
    case fcOpenOutputFolder:
        // The folder may not exist before the first recording, and the shell needs one to open.
        ForceFolders(m_context.Config.RecordingDirectory);
        return ShellLaunch(Application().Handle(), m_context.Config.RecordingDirectory);
    case fcOpenFileList:
        return Fire(OnOpenFileList);
    case fcCopyRegionImage:
        return Fire(OnCopyRegionImage, m_frame->Region());
    case fcHideWorkspace:
        return Fire(OnHideWorkspace);
    }
}

void TFrameHost::PickerClosed()
{
    // It lives on until the message has been handled, and must not be taken for its successor meanwhile.
    m_frame->OnFrameCommand = nullptr;
    m_frame->OnCloseRequest = nullptr;
    m_frame->CloseFrame();
    m_visibleBeforeScreenshot = false;
    // Moving the frame out leaves m_frame empty before OnClosed fires, so its handler finds no
    // frame.
    Application().Release(std::move(m_frame));
    Fire(OnClosed);
}

// Does nothing while a tool is busy or this one runs, as the region must not change under it.
// Otherwise the frame is closed for the selection and reset to idle afterwards, whether a region
// was chosen, the choice was cancelled or an error came up.
void TFrameHost::ReselectRegion()
{
    if (m_context.Busy || m_frame->Running() || ToolActive())
        return;
    m_frame->CloseFrame();
    try {
        // Keeps hot keys from starting another tool during the selection. It is cleared on leaving
        // the block, so before the handler below resets the frame.
        const TScopedFlag busy{m_context.Busy};
        TScreenSelector selector{m_kind == TFrameKind::Live ? smLiveRegion : smRecordRegion};
        // The frame is tested again because it may have been closed while the selector was open.
        if (selector.Execute() == srRegionChosen && m_frame)
            m_frame->SetRegion(selector.Selection());
    } catch (const std::exception&) {
        ResetToIdle();
        throw;
    }
    ResetToIdle();
}
