/*
 * Builds the rows that editor cards are made of, and from them the desktop card. The row helpers
 * place an input, line its caption up with it and, except for the colour row, give it a notifier
 * that fires the card's OnChange. The desktop card copies a clock's fields into its inputs in Load
 * and back in ApplyTo; monitor and corner are the exception, as they are carried out as a move.
 */
#include "clocks/ClockEditorCards.h"

#include "clocks/WidgetManager.h"
#include "platform/Format.h"
#include "platform/Screen.h"

namespace {

constexpr int RowFontHeight = 12;

} // namespace

TEditorCard::TEditorCard(TWinControl& parent, const std::string& title, int height)
    : TV16Card(parent), m_designHeight(height)
{
    AddPageLabel(*this, title, 8, 8, EditorCardWidth - 16).SetFontBold(true);
}

TNotifyEvent TEditorCard::Notifier()
{
    // OnChange is looked up when the input fires, not now, so rows can be built in a constructor
    // before the editor has set its handler.
    return [this] { Fire(OnChange); };
}

TLabel& TEditorCard::AddCaption(const std::string& caption, const TRect& input)
{
    auto& label = Add<TLabel>(Box(8, input.Top, CaptionWidth, input.Height()), caption);
    label.CenterVertically = true;
    return label;
}

void TEditorCard::AddRowLabel(const std::string& caption, int y, const TRect& input)
{
    AddCaption(caption, input).SetFontHeight(RowFontHeight);
    // The first row, at 32, gets no line; a row at 64 gets one at 63.
    if (y > FirstRowTop)
        AddDivider(*this, y - 1, EditorCardWidth);
}

TV16CheckBox& TEditorCard::AddCheckRow(const std::string& caption, int y)
{
    // The box is made first because the caption is centred on its bounds.
    auto& box = AddPageCheckBox(*this, "", 162, y + 4, 16);
    AddRowLabel(caption, y, box.DesignBounds());
    box.OnChange = Notifier();
    return box;
}

TV16Combo& TEditorCard::AddComboRow(const std::string& caption, int y, std::string_view items)
{
    AddRowLabel(caption, y, RowInput(y));
    auto& combo = AddPageCombo(*this, items, InputLeft, RowInput(y).Top, InputWidth);
    combo.SetFontHeight(RowFontHeight);
    combo.OnChange = Notifier();
    return combo;
}

TKeyCombo& TEditorCard::AddKeyRow(const std::string& caption, int y, std::span<const std::string_view> keys,
                                  std::span<const std::string_view> captions)
{
    AddRowLabel(caption, y, RowInput(y));
    // The notifier goes in through the constructor because TKeyCombo needs its own OnChange to
    // keep the key up to date; assigning OnChange here would cut that off.
    auto& combo = Add<TKeyCombo>(RowInput(y), keys, captions, Notifier());
    combo.SetFontHeight(RowFontHeight);
    return combo;
}

TV16Slider& TEditorCard::AddSliderRow(const std::string& caption, int y, int minValue, int maxValue)
{
    auto& slider = Add<TV16Slider>(Box(89, y + 6, 88, 18), maxValue, minValue, maxValue);
    AddRowLabel(caption, y, slider.DesignBounds());
    slider.OnChange = Notifier();
    return slider;
}

TV16Button& TEditorCard::AddColorRow(const std::string& caption, int y, TNotifyEvent onClick)
{
    const TRect bounds = RowInput(y, 25);
    AddRowLabel(caption, y, bounds);
    return AddColorButton(*this, bounds, std::move(onClick));
}

TDesktopCard::TDesktopCard(TWinControl& parent)
    : TEditorCard(parent, "桌面与外观", 407), EnabledCheck(AddCheckRow("启用嵌入", 32)),
      m_lockedCheck(AddCheckRow("位置锁定", 64)), m_throughCheck(AddCheckRow("鼠标穿透", 96)),
      m_monitorCombo(AddComboRow("显示器", 128, "主显示器")),
      m_positionCombo(AddComboRow("位置", 169, "自由拖动|左上角|右上角|左下角|右下角")),
      m_themeCombo(AddComboRow("主题", 210, ClockThemeChoices)),
      m_accentButton(AddColorRow("强调色", 251, [this] { ChooseAccent(); })),
      m_opacitySlider(AddSliderRow("透明度", 289, MinClockOpacity, MaxClockOpacity)),
      m_scaleSlider(AddSliderRow("缩放", 324, MinClockScale, MaxClockScale)),
      m_fontCombo(AddKeyRow("字体", 359, ClockFontChoices, ClockFontChoices))
{
    // Item 0 is the main monitor, so three monitors add the numbers 2 and 3 as items 1 and 2, and
    // an item's index serves as the monitor's index.
    for (size_t number = 2, count = Monitors().size(); number <= count; ++number)
        m_monitorCombo.AddItem(Format("显示器 {}", number));
    // Takes the place of the row's notifier and records that the user, not Load, picked the
    // monitor.
    m_monitorCombo.OnChange = [this] { m_monitorChosen = true; };
    EnabledCheck.SetName("ClockEnabled");
    m_positionCombo.SetName("ClockPosition");
    m_themeCombo.SetName("ClockTheme");
    m_fontCombo.SetName("ClockFont");
}

void TDesktopCard::Load(const TClockInstance& clock)
{
    EnabledCheck.SetChecked(clock.Enabled);
    m_lockedCheck.SetChecked(clock.Locked);
    m_throughCheck.SetChecked(clock.Through);
    // A clock on monitor 2 when only two are left shows as item 1; its own Monitor value is not
    // touched.
    m_monitorCombo.SetItemIndex(std::min(clock.Monitor, m_monitorCombo.ItemCount() - 1));
    // Reset after the item is set, so that nothing done by loading counts as a choice.
    m_monitorChosen = false;
    // The corner is not read from the clock: each Load starts at free dragging, and a corner
    // picked afterwards applies until the next Load.
    m_positionCombo.SetItemIndex(0);
    m_themeCombo.SetItemIndex(static_cast<int>(clock.Theme));
    m_accentButton.SetColor(clock.Accent);
    m_opacitySlider.SetValue(clock.Opacity);
    m_scaleSlider.SetValue(clock.Scale);
    m_fontCombo.SetKey(clock.Font);
}

void TDesktopCard::ApplyTo(TClockInstance& clock) const
{
    clock.Enabled = EnabledCheck.Checked();
    clock.Locked = m_lockedCheck.Checked();
    clock.Through = m_throughCheck.Checked();
    // The cast relies on the items of ClockThemeChoices being in the order of TClockTheme.
    clock.Theme = static_cast<TClockTheme>(m_themeCombo.ItemIndex());
    clock.Accent = Accent();
    clock.Opacity = m_opacitySlider.Value();
    clock.Scale = m_scaleSlider.Value();
    clock.Font = m_fontCombo.Key();
    // Item 0, free dragging, gives -1 and item 1, top left, gives 0, so the item order must match
    // TMonitorCorner.
    const auto corner = static_cast<TMonitorCorner>(m_positionCombo.ItemIndex() - 1);
    // Without the flag, a clock on missing monitor 2 that is shown as item 1 would be moved by any
    // Apply, since 1 != 2.
    if (corner != TMonitorCorner::KeepPosition || (m_monitorChosen && m_monitorCombo.ItemIndex() != clock.Monitor))
        TWidgetManager::MoveToMonitor(clock, m_monitorCombo.ItemIndex(), corner);
}

void TDesktopCard::ChooseAccent()
{
    if (ChooseButtonColor(m_accentButton, Accent()))
        Fire(OnChange);
}
