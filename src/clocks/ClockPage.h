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
    void RebuildTemplateCards();
    void RefreshTick();

    void TemplateCardCheck(const TClockChoice& choice, bool enabled);
    void TimerButtonClick(void (TClockInstance::*command)());
    void AddSameClick();
    void DeleteInstanceClick();
    void AdjustPositionClick();

    TWidgetManager& m_manager;
    TClockWorkingCopy m_workingCopy;
    TV16Segments& m_filterBar;
    TLabel& m_enabledCountLabel;
    TV16Button& m_adjustButton;
    TClockCardList& m_cardList;
    TClockEditor& m_editor;
    TTimer m_refreshTimer;
};
