// The layout editor's dialog for one clock: the settings of its template, written into it only when they are applied.
#pragma once

#include "clocks/ClockInputs.h"
#include "forms/Form.h"
#include "uikit/V16Containers.h"
#include "uikit/V16Segments.h"

class TClockDraftDialog : public TForm {
public:
    // True when the clock has got the new settings.
    static bool Execute(TForm& owner, TClockInstance& clock, const std::string& styleName);

    TClockDraftDialog(TForm& owner, TClockInstance& clock, const std::string& styleName);

private:
    void KeyDown(TKeyEvent& event) override;

    TWinControl& AddPage(const std::string& caption);
    void AddGeneralPage();
    void AddColorRows(TWinControl& page);
    void AddSwitchRows(TWinControl& page);
    void AddWorkDayPages();
    void AddTimerPage();
    void AddCitiesPage();
    void SetHandText(std::string text);

    void Apply();
    // Throws what the user must mend.
    TClockInstance EditedClock() const;
    int64_t EditedDuration() const;

    TClockInstance& m_target;
    TV16Segments& m_sections;
    TV16PageControl& m_pages;
    TLabel& m_error;

    // Null or empty when the template has no such row.
    TEdit* m_name = nullptr;
    TV16Combo *m_theme = nullptr, *m_font = nullptr;
    TSpinEdit *m_scale = nullptr, *m_opacity = nullptr, *m_minutes = nullptr, *m_seconds = nullptr;
    TV16Button *m_accent = nullptr, *m_hand = nullptr;
    TKeyCombo* m_zone = nullptr;
    std::vector<TKeyCombo*> m_cities;
    std::vector<std::pair<TCheckBox*, bool TClockInstance::*>> m_switches;
    TWorkDayInputs m_workDay;
    std::string m_handText;
};
