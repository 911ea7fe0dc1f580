/*
 * Implements the inputs that several clock windows share: a combo that works in keys, a colour
 * button, the key handling of modal editors, and the passage of working-day settings between
 * inputs and clock. That last part follows the clock's template: lunch and pay inputs are touched
 * only when the template has them.
 */
#include "clocks/ClockInputs.h"

#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "settings/ActionShortcuts.h"

// The captions are copied but the keys are only viewed, so the key array must outlive the combo.
// It must not be empty, and keys and captions pair up by index.
TKeyCombo::TKeyCombo(TWinControl& parent, std::span<const std::string_view> keys,
                     std::span<const std::string_view> captions, TNotifyEvent onChoice)
    : TV16Combo(parent, std::vector<std::string>(captions.begin(), captions.end())), m_keys(keys), m_key(keys.front())
{
    OnChange = [this, onChoice = std::move(onChoice)] {
        // Set before onChoice fires, so that a handler that asks for Key() gets the new one.
        m_key = m_keys[ItemIndex()];
        Fire(onChoice);
    };
}

void TKeyCombo::SetKey(const std::string& key)
{
    m_key = key;
    const auto found = std::ranges::find(m_keys, key);
    SetItemIndex(found == m_keys.end() ? 0 : static_cast<int>(found - m_keys.begin()));
}

TV16Button& AddColorButton(TWinControl& parent, const TRect& bounds, TNotifyEvent onClick)
{
    auto& button = parent.Add<TV16Button>(bounds, "", std::move(onClick));
    button.ColorSwatch = true;
    return button;
}

bool ChooseButtonColor(TV16Button& button, TColor initial)
{
    const auto chosen = AskColor(initial);
    if (chosen)
        button.SetColor(*chosen);
    return chosen.has_value();
}

void HandleEditorKey(TForm& editor, TKeyEvent& event, const TNotifyEvent& confirm)
{
    // While a list is open, the key is left unhandled so that the list can use it.
    if (const auto* combo = dynamic_cast<TComboBox*>(editor.ActiveControl()); combo && combo->DroppedDown())
        return;
    // Set up front, so it holds even if confirm throws. Plain Enter and Esc end up handled even
    // when the user has assigned other keys, which keeps them from acting on the form.
    event.Handled = true;
    if (MatchesActionShortcut(eaConfirm, event.Key, event.Shift))
        confirm();
    else if (MatchesActionShortcut(eaCancel, event.Key, event.Shift))
        editor.EndModal(TModalResult::Cancel);
    else
        event.Handled = event.Key == VK_RETURN || event.Key == VK_ESCAPE;
}

TCheckGroup& AddWorkDaysGroup(TWinControl& parent, const TRect& bounds)
{
    constexpr int Columns = 3;
    return parent.Add<TCheckGroup>(
        bounds, "工作日", std::vector<std::string>{"周一", "周二", "周三", "周四", "周五", "周六", "周日"}, Columns);
}

void TWorkDayInputs::Load(const TClockInstance& clock) const
{
    const auto text = FormatSchedule(clock.Schedule);
    Start->SetText(text.Start);
    End->SetText(text.End);
    WorkDays->SetCheckedMask(text.WorkDaysMask);
    // The template decides, not the pointer, so a window must supply both inputs for any template
    // with a lunch break.
    if (HasLunchBreak(clock.Template)) {
        LunchStart->SetText(text.LunchStart);
        RestMinutes->SetValue(text.RestMinutes);
    }
    if (HasDailyPay(clock.Template))
        Pay->SetText(text.Pay);
    for (const auto& [edit, field] : Texts)
        edit->SetText(clock.*field);
}

void TWorkDayInputs::ApplyTo(TClockInstance& clock, const char* badPayMessage) const
{
    TScheduleText text{.Start = Start->Text(), .End = End->Text(), .WorkDaysMask = WorkDays->CheckedMask()};
    if (HasLunchBreak(clock.Template)) {
        text.LunchStart = LunchStart->Text();
        text.RestMinutes = RestMinutes->Value();
    }
    if (HasDailyPay(clock.Template))
        text.Pay = Pay->Text();
    // Parsing can throw, so it comes before the first write to the clock; the free texts follow
    // only once it has succeeded.
    clock.Schedule = ParseSchedule(text, clock, badPayMessage);
    for (const auto& [edit, field] : Texts)
        clock.*field = edit->Text();
}
