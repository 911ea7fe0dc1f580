// The settings page of the desktop clocks. It edits copies, which reach the desktop when the settings window saves.
#pragma once

#include "clocks/ClockCardList.h"
#include "clocks/ClockEditor.h"
#include "uikit/V16Segments.h"

class TWidgetManager;

class TClockPage : public TNativePage {
public:
    TClockPage(TWinControl& parent, TWidgetManager& manager);

    // Edits the live clock with that id, if there is one.
    void SelectInstance(std::string_view id);

    void SaveSettings() override;
    void RevertChanges() override;
    void SetActive(bool active) override;

private:
    // For a style without a clock, one is added.
    TClockInstance& ClockFor(const TClockChoice& choice);
    // Applies the editor first, which may throw.
    void Select(const TClockInstance& clock);
    // Without applying the editor. Null means the first clock, if there is one.
    void Edit(const TClockInstance* clock);
    void UpdateList();
    void Refresh();

    void SwitchClock(const TClockChoice& choice, bool enabled);
    void ControlTimer(void (TClockInstance::*command)());
    void DuplicateClock();
    void DeleteClock();
    void ArrangeClocks();

    TWidgetManager& m_manager;
    TClockWorkingCopy m_working;
    TV16Segments& m_filter;
    TLabel& m_enabledCount;
    TV16Button& m_arrange;
    TClockCardList& m_list;
    TClockEditor& m_editor;
    TTimer m_refreshTimer;
};
