#include "recorder/LiveController.h"

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"

void TLiveController::Start(const TRect& region, const TDesktopToolsConfig& config)
{
    EnsureLoaded();
    m_session.emplace("live-native");
    const TJson job{{"root", GetAppRootDir()}, {"session", m_session->Path()},
                    {"left", region.Left},     {"top", region.Top},
                    {"width", region.Width()}, {"height", region.Height()},
                    {"fps", config.LiveFPS},   {"quality", config.LiveQuality},
                    {"port", config.LivePort}, {"maxViewers", config.LiveMaxViewers}};
    if (!m_start(Widen(DumpJson(job)).c_str()))
        throw EUserError("直播启动失败：" + JsonString(GetInfo(), "error", "请检查组件安装。"));
    m_state = TLiveState::Starting;
}

void TLiveController::Stop()
{
    if (m_module)
        m_stop();
    m_state = TLiveState::Stopped;
}

TLiveState TLiveController::Poll()
{
    if (m_module)
        m_state = m_poll();
    return m_state;
}

TJson TLiveController::GetInfo() const
{
    constexpr uint32_t SmallestSize = 2, LargestSize = 100'000;
    if (!m_module)
        return TJson::object();
    if (const uint32_t size = m_getInfo(nullptr, 0); size >= SmallestSize && size <= LargestSize) {
        std::wstring text(size, L'\0');
        m_getInfo(text.data(), size);
        if (auto info = ParseJson(Narrow(text.c_str())))
            return std::move(*info);
    }
    throw EUserError("直播状态返回异常。");
}

void TLiveController::EnsureLoaded()
{
    if (m_module)
        return;
    TUniqueModule library{LoadLibraryW(Widen(JoinPath(ProgramFolder(), "Castrelle.dll")).c_str())};
    if (!library)
        throw EUserError("找不到直播控制组件，请完整解压 Windows ZIP。");
    if (!BindExport(library.get(), "Live_Start", m_start) || !BindExport(library.get(), "Live_Stop", m_stop) ||
        !BindExport(library.get(), "Live_Poll", m_poll) || !BindExport(library.get(), "Live_GetInfo", m_getInfo))
        throw EUserError("直播控制组件版本不兼容。");
    m_module = std::move(library);
}
