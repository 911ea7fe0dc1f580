// The inputs and the keys that the clock page, the layout editor and the clock dialog share.
#pragma once

#include "clocks/ScheduleText.h"
#include "uikit/V16Pages.h"

constexpr auto ClockThemeChoices = "样式默认|浅色|深色";
inline constexpr auto ClockFontChoices =
    std::to_array<std::string_view>({DefaultClockFont, "Microsoft YaHei UI", "Consolas", "Arial"});
constexpr int MaxTimerMinutes = MaxTimerDurationMs / MsPerMinute;

// It tells the time of one zone that the user chooses.
constexpr bool HasOwnZone(int style)
{
    return IsPlainClock(style) || IsDialFace(style);
}

// A choice among keys. A key that is not on offer shows as the first item, and is kept until the user chooses.
class TKeyCombo : public TV16Combo {
public:
    TKeyCombo(TWinControl& parent, std::span<const std::string_view> keys, std::span<const std::string_view> captions,
              TNotifyEvent onChoice = {});

    const std::string& Key() const { return m_key; }
    void SetKey(const std::string& key);

private:
    std::span<const std::string_view> m_keys;
    std::string m_key;
};

TV16Button& AddColorButton(TWinControl& parent, const TRect& bounds, TNotifyEvent onClick);
// Lets the user choose the button's colour; false when they cancel.
bool ChooseButtonColor(TV16Button& button, TColor initial);

// For a modal editor: the user's keys for confirming and cancelling, in place of a fixed Enter and Esc.
void HandleEditorKey(TForm& editor, TKeyEvent& event, const TNotifyEvent& confirm);

TCheckGroup& AddWorkDaysGroup(TWinControl& parent, const TRect& bounds);

// The inputs of a working-day clock, wherever their window has put them. Those of the lunch break and the pay may be
// missing for a template that has none.
struct TWorkDayInputs {
    void Load(const TClockInstance& clock) const;
    // Throws what the user must mend, before anything is written.
    void ApplyTo(TClockInstance& clock, const char* badPayMessage) const;

    TEdit *Start = nullptr, *End = nullptr, *LunchStart = nullptr, *Pay = nullptr;
    TSpinEdit* RestMinutes = nullptr;
    TCheckGroup* WorkDays = nullptr;
    std::vector<std::pair<TEdit*, std::string TClockInstance::*>> Texts;
};
