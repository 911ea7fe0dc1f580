#include "settingswindow/CardPage.h"

#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "platform/Paths.h"
#include "settings/AppPaths.h"
#include "settings/ShellFileActions.h"
#include "uikit/V16ScrollBox.h"

TCardPage::TCardPage(TWinControl& parent, TScrolling scrolling) : TNativePage(parent)
{
    if (scrolling == TScrolling::Yes) {
        m_column = &Add<TV16ScrollBox>(Box({}, DesignSize));
        m_column->SetAlign(TAlign::Client);
        m_cardWidth = 555; // Room for the bar.
    }
}

TV16Card& TCardPage::AddSection(const std::string& title, int height)
{
    constexpr int Gap = 8;
    return AddCard(*m_column, Box(0, std::exchange(m_nextTop, m_nextTop + height + Gap), m_cardWidth, height), title);
}

TPoint TCardPage::AddRow(TV16Card& card, int row, const std::string& caption)
{
    const int top = 36 + row * RowHeight;
    if (row > 0)
        AddDivider(card, top - 4, m_cardWidth);
    AddPageLabel(card, caption, RowLeft, top + 7, 300);
    return {m_cardWidth - InputInset, top};
}

TEdit& TCardPage::AddFolderRow(TV16Card& card, int top, const std::string& folder, int editWidth,
                               const TRect& browseButton)
{
    constexpr auto Caption = "保存目录";
    AddPageLabel(card, Caption, RowLeft, top);
    auto& edit = AddEditCard(card, folder, RowLeft, browseButton.Top, editWidth);
    card.Add<TV16Button>(browseButton, "浏览", [&edit] {
        if (const auto chosen = AskFolder(Caption, edit.Text()))
            edit.SetText(*chosen);
    });
    return edit;
}

TV16CheckBox& TCardPage::AddOptionRow(TV16Card& card, int top, const std::string& caption, bool checked)
{
    AddPageLabel(card, caption, RowLeft, top, 300);
    auto& box = AddPageCheckBox(card, "启用", m_cardWidth - 58, top - 2, 46);
    box.SetChecked(checked);
    return box;
}

void TCardPage::AddComponentSection(const std::string& caption, const std::string& state, const std::string& component)
{
    auto& card = AddSection("组件管理", 92);
    AddPageLabel(card, caption, RowLeft, 35);
    AddPageNote(card, state, RowLeft, 60);
    AddPageButton(card, "安装 / 修复组件", m_cardWidth - 123, 43, 110, [this, component] {
        const auto root = GetAppRootDir();
        ShellLaunch(Form().Handle(), JoinPath(root, "Install-Components.cmd"), component, root);
    }).SetName("Install" + component);
}
