/*
 * Builds the floating bar of the layout editor and lays out its controls in one row. The stage
 * calls Place and ShowScale when the selection or monitor changes, and listens to MonitorChoice
 * itself, while the two buttons close the form directly.
 */
#include "clocks/ClockLayoutToolbar.h"

#include "forms/Form.h"
#include "platform/Format.h"
#include "settings/ActionShortcuts.h"

TClockLayoutToolbar::TClockLayoutToolbar(TWinControl& parent, std::span<const TMonitor> monitors)
    : TPanel(parent), MonitorChoice(Add<TV16Combo>({})), m_scaleLabel(Add<TLabel>({}, "")),
      m_saveButton(Add<TV16Button>({}, "保存", [this] { Form().EndModal(TModalResult::Ok); })),
      m_cancelButton(Add<TV16Button>({}, "取消", [this] { Form().EndModal(TModalResult::Cancel); }))
{
    SetName("ClockLayoutToolbar");
    SetColor(V16::Page);
    SetFontColor(V16::Text);
    SetFontHeight(V16::FontHeight);
    MonitorChoice.SetName("ClockLayoutMonitor");
    // Items keep the order of the monitors, because the stage uses the chosen item's index as the
    // monitor's index. Only the caption counts from 1.
    for (const TMonitor& monitor : monitors)
        MonitorChoice.AddItem(Format("显示器 {}{} · {} × {}", MonitorChoice.ItemCount() + 1,
                                     monitor.Primary ? " · 主屏" : "", monitor.Bounds.Width(),
                                     monitor.Bounds.Height()));
    m_scaleLabel.SetName("ClockLayoutScale");
    m_scaleLabel.Alignment = TTextAlignment::Center;
    m_scaleLabel.CenterVertically = true;
    m_saveButton.SetName("ClockLayoutSave");
    m_saveButton.SetPrimary(true);
    m_saveButton.SetHint(ActionShortcutText(eaConfirm));
    m_cancelButton.SetName("ClockLayoutCancel");
    m_cancelButton.SetHint(ActionShortcutText(eaCancel));
}

void TClockLayoutToolbar::Place(const std::optional<TRect>& selectedClock)
{
    constexpr int NarrowestChoice = 50;
    const int margin = Scale(10), rowHeight = Scale(30), buttonWidth = Scale(74), scaleWidth = Scale(44);
    const TSize stage = Parent()->ClientRect().Size();
    const TSize size{std::min(stage.Width - 2 * margin, Scale(540)), 2 * margin + rowHeight};
    // With a margin of 10 and a row of 30 the bar is 50 high, so a clock that starts above 70 and
    // ends below 0 sends it to the bottom: top 1020 on a stage of 1080.
    const bool inTheWay = selectedClock && selectedClock->Top < 2 * margin + size.Height && selectedClock->Bottom > 0;
    const int top = inTheWay ? std::max(stage.Height - size.Height - margin, margin) : margin;
    SetPixelBounds(Box({(stage.Width - size.Width) / 2, top}, size));

    // Five margins surround and separate the four controls. At a width of 540 the list gets 540 -
    // 50 - 148 - 44 = 298 pixels.
    const int choiceWidth = std::max(size.Width - 5 * margin - 2 * buttonWidth - scaleWidth, NarrowestChoice);
    MonitorChoice.SetPixelBounds(Box(margin, margin, choiceWidth, rowHeight));
    m_scaleLabel.SetPixelBounds(Box(2 * margin + choiceWidth, margin, scaleWidth, rowHeight));
    m_saveButton.SetPixelBounds(Box(size.Width - 2 * (margin + buttonWidth), margin, buttonWidth, rowHeight));
    m_cancelButton.SetPixelBounds(Box(size.Width - margin - buttonWidth, margin, buttonWidth, rowHeight));
}

void TClockLayoutToolbar::ShowScale(std::optional<int> percent)
{
    m_scaleLabel.SetText(percent ? Format("{}%", *percent) : "");
}
