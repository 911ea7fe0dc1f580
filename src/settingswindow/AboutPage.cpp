#include "settingswindow/AboutPage.h"

#include "ProjectLinks.h"
#include "forms/Form.h"
#include "settings/ShellFileActions.h"
#include "settingswindow/Navigation.h"

TAboutPage::TAboutPage(TWinControl& parent, bool autoStart) : TCardPage(parent, TScrolling::Yes)
{
    AddIdentity();
    AddLinks();
    m_autoStartCheck = &AddSection("启动设置", 82).Add<TV16CheckBox>(Box(RowLeft, 35, 200, 30), "开机启动");
    m_autoStartCheck->SetName("ApplicationAutoStart");
    m_autoStartCheck->SetChecked(autoStart);
}

void TAboutPage::AddIdentity()
{
    auto& card = AddSection("", 64);
    AddBadge(card, 14, 18);
    auto& name = card.Add<TLabel>(Box(50, 10, 300, 25), Application().Title());
    name.SetFontHeight(17);
    name.SetFontBold(true);
    AddPageNote(card, "截图 · 录屏 · 桌面直播 · 时钟", 50, 35, 300);
    AddPageNote(card, "原生便携版", 476, 27, 70);
}

void TAboutPage::AddLinks()
{
    struct TLink {
        std::string Caption, Text, Address;
        int FontHeight;
        std::string Name;
    };
    const std::string repository = RepositoryUrl;
    const TLink links[] = {
        {"作者", "Kelbrant", repository, V16::FontHeight, "ApplicationAuthor"},
        {"代码仓库", repository, repository, 12, "ApplicationRepository"},
        {"官方网站", WebsiteUrl, WebsiteUrl, 12, "ApplicationWebsite"},
        {"问题反馈", "提交 Issue", repository + "/issues", V16::FontHeight, "ApplicationIssues"},
    };

    auto& card = AddSection("项目与联系", 165);
    for (int top = 41; const auto& link : links) {
        if (&link != links)
            AddDivider(card, top - 7, CardWidth());
        AddPageLabel(card, link.Caption, RowLeft, top);
        // The build chooses the addresses, so each link is as wide as its text and ends at the card's margin.
        const auto text = link.Text + " ↗";
        const int width = std::min(MeasureText(text, {.Height = link.FontHeight}).Width + 16, 440);
        auto& label = card.Add<TLabel>(Box(CardWidth() - RowLeft - width, top, width, 20), text);
        label.Alignment = TTextAlignment::Right;
        label.SetName(link.Name);
        label.SetFontHeight(link.FontHeight);
        label.SetFontColor(V16::Accent);
        label.SetCursor(IDC_HAND);
        label.OnClick = [this, address = link.Address] { ShellLaunch(Form().Handle(), address); };
        top += 30;
    }
}
