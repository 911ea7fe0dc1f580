#include "shell/RecordingTool.h"

#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Scope.h"
#include "recorder/RecordingJournal.h"
#include "recorder/RecordingLibrary.h"
#include "shell/SingleInstance.h"

namespace {

constexpr auto FailurePrefix = "录屏失败：";

std::string_view StateText(TRecorderState state)
{
    switch (state) {
    case rsRecording:
        return "● 录制中";
    case rsPauseRequested:
        return "正在暂停…";
    case rsPaused:
        return "已暂停";
    default:
        return "正在保存…";
    }
}

} // namespace

TRecordingTool::TRecordingTool(TToolContext& context, TFrameHost& host) : m_context(context), m_host(host)
{
    host.ToolActive = [this] { return IsActive(); };
    host.OnStartRequest = [this](const TRect& region) { StartRecordingFromPicker(region); };
    host.OnRegionChanged = [this](const TRect& region) { m_recorder.MoveRegion(region.TopLeft()); };
    host.OnPauseResume = [this] { TogglePause(); };
    host.OnStop = [this] { Stop(); };
}

void TRecordingTool::ToggleRecording()
{
    if (m_context.Busy || m_context.Closing)
        return;
    if (IsActive())
        return Stop();
    if (TRegionPicker* frame = m_host.Frame())
        return frame->Visible() ? frame->StartWithDelay() : frame->ResetToIdle();
    try {
        const TScopedFlag busy{m_context.Busy};
        m_host.Create();
    } catch (const std::exception& error) {
        m_context.Notify(FailurePrefix + std::string{error.what()});
    }
}

void TRecordingTool::UpdateRecordingStatus()
{
    // A run that does not own the program could take a file that the one that does is writing.
    if (std::exchange(m_firstUpdate, false) && HoldsSingleInstance())
        RecoverDeadRecordings();
    m_recorder.PollStatus();
    const auto end = m_recorder.TakeEnd();
    if (!end)
        return ShowProgress();
    m_active = false;
    if (end->Saved)
        return RecordingSaved(*end);
    if (!FileExists(end->FilePath)) // Kept as incomplete, or never made; else the next start tries again.
        ForgetRecording(end->FilePath);
    m_host.ResetToIdle();
    m_context.Notify(end->Message);
    Fire(OnFilesChanged);
}

// On the first tick, so that the tray icon is there to tell the user.
void TRecordingTool::RecoverDeadRecordings()
{
    try {
        const auto files = ::RecoverDeadRecordings(m_context.Config.RecordingDirectory);
        if (files.empty())
            return;
        std::string text = "上次录屏未正常结束。";
        for (const auto& [path, playable] : files)
            text += (playable ? "\r\n已保留并加入文件列表：" : "\r\n未完成文件已保留：") + path;
        m_context.Notify(text);
        Fire(OnFilesChanged);
    } catch (const std::exception& error) {
        m_context.Notify("上次未正常结束的录屏未能加入文件列表：" + std::string{error.what()});
    }
}

void TRecordingTool::StartRecordingFromPicker(const TRect& region)
{
    if (IsActive() || m_context.Closing)
        return;
    try {
        TFrameHost::RequireMediaFoundation();
        m_host.CloseFrame();
        m_recorder.Start(region, m_context.Config);
        m_active = true;
        m_host.Frame()->SetRunning({.Text = "00:00"});
    } catch (const std::exception& error) {
        m_host.ResetToIdle();
        return m_context.Notify(FailurePrefix + std::string{error.what()});
    }
    Fire(OnFilesChanged);
}

void TRecordingTool::ShowProgress()
{
    if (!IsActive() || m_context.Closing || !m_host.Frame())
        return;
    const TRecorderState state = m_recorder.State();
    const int64_t seconds = m_recorder.GetElapsedMs() / 1000;
    const bool steady = state == rsRecording || state == rsPaused;
    m_host.Frame()->SetRunning({.Text = Format("{} {:02}:{:02}", StateText(state), seconds / 60, seconds % 60),
                                .Paused = state == rsPaused,
                                .PauseEnabled = steady,
                                .StopEnabled = steady || state == rsPauseRequested});
}

void TRecordingTool::RecordingSaved(const TRecordingEnd& end)
{
    m_context.Notify("录屏已保存：" + end.FilePath);
    m_host.CloseFrame();
    try {
        TRecordingLibrary{}.AddOrUpdate(end.FilePath, end.ElapsedMs, end.RegionSize.Width, end.RegionSize.Height);
    } catch (const std::exception& error) {
        // The record stays, so the next start lists the file.
        return m_context.Notify("录像已保存，但列表更新失败：" + std::string{error.what()});
    }
    ForgetRecording(end.FilePath); // Only now: a run that dies before leaves the file listed, or to be listed.
    if (!m_context.Closing)
        Fire(OnSaved, end.FilePath);
}

void TRecordingTool::ForgetRecording(const std::string& path)
{
    try {
        NoteRecordingEnded(path);
    } catch (const EUserError&) {
        // The next start passes over a record whose file is listed or gone.
    }
}
