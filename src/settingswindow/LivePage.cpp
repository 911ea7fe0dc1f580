#include "settingswindow/LivePage.h"

#include "platform/Text.h"

namespace {

struct TStatusTexts {
    const char* Status;
    const char* Button;
};

// In the order of TLiveStatus.
constexpr TStatusTexts StatusTexts[] = {
    {"未直播", "开始直播"},        {"请调整区域后点击框内的开始推流", "显示直播框"},
    {"正在启动直播…", "停止直播"}, {"直播中", "停止直播"},
    {"直播未启动", "开始直播"},
};

} // namespace

TLivePage::TLivePage(TWinControl& parent, const TDesktopToolsConfig& config, THotkeyCombos& hotkeys,
                     TV16Button& liveButton)
    : TCardPage(parent, TScrolling::Yes), m_liveButton(liveButton)
{
    constexpr auto Place = THotkeyCombos::TPlace::ToolPage;
    auto& basics = AddSection("直播设置", 221);
    hotkeys.AddCombo(basics, AddRow(basics, 0, "开始直播快捷键"), &TDesktopToolsConfig::LiveHotkey, Place);
    hotkeys.AddCombo(basics, AddRow(basics, 1, "停止直播快捷键"), &TDesktopToolsConfig::LiveStopHotkey, Place);
    m_portEdit = &AddNumberRow(basics, 2, "服务端口", config.LivePort, LivePortRange);
    m_portEdit->SetName("LivePortEdit");
    m_maxViewersEdit = &AddNumberRow(basics, 3, "观看人数上限", config.LiveMaxViewers, LiveMaxViewersRange);
    m_maxViewersEdit->SetName("LiveMaxViewersEdit");

    auto& picture = AddSection("画面参数", 133);
    m_fpsEdit = &AddNumberRow(picture, 0, "帧率", config.LiveFPS, LiveFpsRange);
    m_fpsEdit->SetName("LiveFpsEdit");
    m_qualityEdit = &AddNumberRow(picture, 1, "画质", config.LiveQuality, LiveQualityRange);
    m_qualityEdit->SetName("LiveQualityEdit");

    auto& status = AddSection("直播状态", 161);
    m_statusLabel = &AddPageLabel(status, "", RowLeft, 41, CardWidth() - 2 * RowLeft);
    m_statusLabel->SetName("LiveStatusLabel");
    m_statusLabel->SetFontColor(V16::SecondaryText);
    AddPageLabel(status, "观看地址", RowLeft, 77);
    m_urlEdit = &AddEditCard(status, "", RowLeft, 101, 467);
    m_urlEdit->SetName("LiveAccessURL");
    m_urlEdit->SetReadOnly(true);
    m_urlEdit->SetTextHint("开始直播后显示");
    m_copyButton = &AddPageButton(status, "复制", 489, 101, 54, [this] { Fire(OnCopyUrl); });
    m_copyButton->SetName("LiveCopyAddress");
    AddComponentSection("直播组件", "", "Live");
}

void TLivePage::Gather(TDesktopToolsConfig& config) const
{
    config.LivePort = m_portEdit->ReadValue();
    config.LiveFPS = m_fpsEdit->ReadValue();
    config.LiveQuality = m_qualityEdit->ReadValue();
    config.LiveMaxViewers = m_maxViewersEdit->ReadValue();
}

void TLivePage::ShowState(const TLiveControlState& state)
{
    const auto& texts = StatusTexts[int(state.Status)];
    const auto url = state.Status == TLiveStatus::Live ? Trim(state.Url) : std::string{};
    const auto line = ReplaceAll(ReplaceAll(state.Text, "\r", ""), "\n", " "); // A failure may quote a server's log.
    m_statusLabel->SetText(line.empty() ? texts.Status : line);
    m_statusLabel->SetHint(state.Status == TLiveStatus::Failed ? state.Text : ""); // It may be longer than its line.
    m_liveButton.SetText(texts.Button);
    m_urlEdit->SetText(url);
    m_copyButton->SetEnabled(!url.empty());
}

TV16NumberEdit& TLivePage::AddNumberRow(TV16Card& card, int row, const std::string& caption, int value,
                                        TValueRange range)
{
    const TPoint at = AddRow(card, row, caption);
    return AddNumberCard(card, value, range.Lowest, range.Highest, at.X, at.Y, 150);
}
