#include "settingswindow/Navigation.h"

#include "forms/Application.h"
#include "uikit/V16Icons.h"
#include "uikit/V16Style.h"

namespace {

constexpr TColor PanelColor = Rgb(0xF0F3F8);
constexpr TColor HeadingColor = Rgb(0x8993A4);
constexpr int EntryHeight = 32;
constexpr int HeadingHeight = 23;
constexpr int SeparatorHeight = 16;

struct TEntryInfo {
    std::string_view Title;
    TV16Icon Icon;
    std::string_view Heading; // Of the group that begins here.
    bool SeparatorAbove;
};

constexpr std::array<TEntryInfo, SettingsEntryCount> Entries{{
    {"录像列表", TV16Icon::Video, "文件管理"},
    {"截屏列表", TV16Icon::Camera},
    {"截屏设置", TV16Icon::Gear, "功能设置"},
    {"录屏设置", TV16Icon::Record},
    {"桌面直播", TV16Icon::Broadcast},
    {"IM文件共享", TV16Icon::Folder},
    {"鼠标样式", TV16Icon::Pointer, "通用"},
    {"桌面时钟", TV16Icon::Clock},
    {"快捷键", TV16Icon::Keyboard},
    {"帮助与关于", TV16Icon::About, {}, true},
}};

int RoomAbove(const TEntryInfo& entry)
{
    return !entry.Heading.empty() ? HeadingHeight : entry.SeparatorAbove ? SeparatorHeight : 0;
}

} // namespace

std::string EntryTitle(TSettingsEntry entry)
{
    return std::string{Entries[int(entry)].Title};
}

TNavigationPanel::TNavigationPanel(TWinControl& parent)
    : TPanel(parent), m_list(Add<TListBox>(Box(5, 51, 116, 411), std::bind_front(&TNavigationPanel::DrawEntry, this)))
{
    SetColor(PanelColor);
    AddBadge(*this, 9, 8);
    auto& name = Add<TLabel>(Box(41, 8, 84, 27), Application().Title());
    name.CenterVertically = true;
    name.SetFontHeight(14);
    name.SetFontBold(true);

    m_list.SetName("NavList");
    m_list.SetColor(PanelColor);
    m_list.OnChange = [this] { Fire(OnChange); };
    for (const auto& entry : Entries)
        m_list.AddItem(std::string{entry.Title});
    ApplyItemHeights();
}

void TNavigationPanel::AppearanceChanged()
{
    TPanel::AppearanceChanged();
    ApplyItemHeights();
}

void TNavigationPanel::ApplyItemHeights()
{
    for (int index = 0; index < m_list.ItemCount(); ++index)
        m_list.SetItemHeight(index, Scale(EntryHeight) + Scale(RoomAbove(Entries[index])));
}

void TNavigationPanel::DrawEntry(TCanvas& canvas, int index, TRect rect, bool selected) const
{
    const TEntryInfo& entry = Entries[index];
    canvas.FillRect(rect, PanelColor);
    canvas.SetFont({.Height = Scale(11)});
    canvas.Text(rect.TopLeft() + TPoint{Scale(7), Scale(2)}, entry.Heading, HeadingColor);
    if (entry.SeparatorAbove)
        canvas.FillRect(Box(rect.Left, rect.Top + Scale(7), rect.Width(), 1), V16::CardBorder);
    rect.Top += Scale(RoomAbove(entry));

    const TColor color = selected ? V16::SelectedText : V16::QuietText;
    if (selected)
        canvas.SmoothRoundRect(rect.Inflated(-1), 10, V16::SelectedFill);
    const int icon = Scale(17);
    DrawV16Icon(canvas, Box(rect.Left + Scale(5), rect.Center().Y - icon / 2, icon, icon), entry.Icon, color);
    canvas.SetFont({.Height = Scale(12), .Weight = selected ? FW_BOLD : FW_NORMAL});
    DrawControlText(canvas, entry.Title, {rect.Left + Scale(27), rect.Top, rect.Right, rect.Bottom}, color);
}

void AddBadge(TWinControl& parent, int x, int y)
{
    auto& badge = parent.Add<TPaintBox>(Box(x, y, 27, 27));
    badge.OnPaint = [&badge](TCanvas& canvas) {
        canvas.SmoothRoundRect(badge.ClientRect(), badge.Scale(10), V16::Accent);
        DrawV16Icon(canvas, badge.ClientRect().Inflated(-badge.Scale(5)), TV16Icon::Keyboard, White);
    };
}
