/*
 * Turns the toggle, the frame's requests and the tick into starts and stops of the controller, and
 * passes the resulting state to the frame and to OnStatus. A stream begins when the frame hands
 * over a region. From then on PollLive reads the library's info, and the status goes from Starting
 * to Live once there is a watch address. Status and text change only in SetLiveStatus, which keeps
 * the address for Live and clears it for any other status.
 */
#include "shell/LiveTool.h"

#include "forms/Clipboard.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {

// Another program may have the clipboard open for a moment.
void CopyTextToClipboard(const std::string& text)
{
    constexpr int Attempts = 4;
    constexpr DWORD PauseMs = 20;
    // The pause comes only after a failed attempt, so a success returns at once. Four failures
    // mean three pauses, about 60 ms in all, on the calling thread before the last error goes to
    // the caller.
    for (int attempt = 1;; ++attempt, Sleep(PauseMs)) {
        try {
            return SetClipboardText(text);
        } catch (const EUserError&) {
            if (attempt == Attempts)
                throw;
        }
    }
}

} // namespace

std::string ChooseLiveUrl(const TJson& urls, const std::string& current)
{
    std::string first;
    for (const TJson& entry : urls.is_array() ? urls : TJson::array()) {
        const auto url = entry.is_string() ? Trim(entry.get<std::string>()) : "";
        if (!StartsWithText(url, "http://") && !StartsWithText(url, "https://"))
            continue;
        // The search goes on past the first usable address, so one that viewers already have does
        // not change when the list's order does.
        if (url == current)
            return current;
        if (first.empty())
            first = url;
    }
    return first.empty() ? current : first;
}

TLiveTool::TLiveTool(TToolContext& context, TFrameHost& host) : m_context(context), m_host(host)
{
    // The host keeps these handlers and they hold a bare this, so it must not fire them once the
    // tool is gone.
    host.ToolActive = [this] { return IsActive(); };
    host.OnStartRequest = [this](const TRect& region) { StartLiveFromPicker(region); };
    host.OnStop = [this] { StopLiveSession(); };
    host.OnCopyLiveUrl = [this] { CopyLiveUrl(); };
    host.OnClosed = [this] { SetLiveStatus(TLiveStatus::Off); };
}

void TLiveTool::ToggleLive()
{
    if (m_context.Busy || m_context.Closing)
        return;
    if (IsActive())
        return StopLiveSession();
    try {
        if (TRegionPicker* frame = m_host.Frame())
            frame->ShowNoActivate();
        else
            m_host.Create();
        SetLiveStatus(TLiveStatus::FrameShown);
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    }
}

void TLiveTool::StopLiveSession()
{
    m_controller.Stop();
    m_host.ResetToIdle();
    SetLiveStatus(TLiveStatus::Off);
}

void TLiveTool::CopyLiveUrl()
{
    try {
        if (m_state.Url.empty())
            throw EUserError("直播观看地址尚未就绪，请在直播启动后重试");
        CopyTextToClipboard(m_state.Url);
    } catch (const EUserError& error) {
        Fire(OnCopyResult, false, error.what());
        return m_context.Notify(Format("复制失败：{}", error.what()));
    }
    SetLiveStatus(TLiveStatus::Live, m_state.Text);
    Fire(OnCopyResult, true, "");
}

void TLiveTool::PollLive()
{
    const TLiveState state = m_controller.Poll();
    // A state below Stopped is a failure, and its text is read before ReportFailure stops the
    // controller. The last branch catches a stream that ended without an error: it sets Off, so
    // later ticks pass it by, and a Failed message stays as it is.
    if (state < TLiveState::Stopped)
        ReportFailure(JsonString(m_controller.GetInfo(), "error", "未知错误"));
    else if (state == TLiveState::Live)
        UpdateLiveStatus(m_controller.GetInfo());
    else if (!IsActive() && (m_state.Status == TLiveStatus::Starting || m_state.Status == TLiveStatus::Live))
        StopLiveSession();
}

void TLiveTool::StartLiveFromPicker(const TRect& region)
{
    if (IsActive() || m_context.Closing)
        return;
    try {
        TFrameHost::RequireMediaFoundation();
        // Reported before Start, so that an error thrown there replaces Starting with Failed.
        SetLiveStatus(TLiveStatus::Starting);
        m_controller.Start(region, m_context.Config);
        m_host.Frame()->SetRunning({.Text = "正在启动", .PauseEnabled = false});
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    }
}

void TLiveTool::UpdateLiveStatus(const TJson& info)
{
    // The address must be stored before SetLiveStatus runs, because that takes the one for Live
    // from m_state.
    m_state.Url = ChooseLiveUrl(JsonMember(info, "urls"), m_state.Url);
    const int viewers = JsonInt(info, "viewers");
    const int limit = JsonInt(info, "maxViewers", TDesktopToolsConfig{}.LiveMaxViewers);
    if (TRegionPicker* frame = m_host.Frame())
        frame->SetRunning({.Text = Format("{} 人观看", viewers), .PauseEnabled = !m_state.Url.empty()});
    if (m_state.Url.empty())
        SetLiveStatus(TLiveStatus::Starting, "正在生成观看地址…");
    else
        SetLiveStatus(TLiveStatus::Live, Format("直播中 · {} / {} 人观看", viewers, limit));
}

void TLiveTool::ReportFailure(const std::string& message)
{
    StopLiveSession(); // Or the library would report the same failure at the next poll.
    // Has to follow the stop, which sets Off and would wipe the message.
    SetLiveStatus(TLiveStatus::Failed, message);
    m_context.Notify("直播失败：" + message);
}

void TLiveTool::SetLiveStatus(TLiveStatus status, std::string text)
{
    // The new state is complete before it is assigned, so the old address can still be read here.
    m_state = {status, status == TLiveStatus::Live ? m_state.Url : "", std::move(text)};
    if (TRegionPicker* frame = m_host.Frame())
        frame->SetLiveUrl(m_state.Url);
    Fire(OnStatus, m_state);
}
