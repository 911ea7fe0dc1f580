// The clock page's right column: the live preview of one clock, and the cards with its settings.
#pragma once

#include "clocks/ClockEditorCards.h"
#include "uikit/V16ScrollBox.h"

class TClockEditor : public TV16ScrollBox {
public:
    TClockEditor(TWinControl& parent, const TClockCollection& clocks);

    // The clock being edited; null when there is none.
    TClockInstance* Clock() const { return m_clocks.Find(m_id); }
    // Drops what has not been applied.
    void Load(const TClockInstance* clock);
    // Writes the inputs into the clock. Throws what the user must mend, and then writes nothing.
    void Apply() const;
    // Lets the preview and the start button follow the clock.
    void Refresh();

    TNotifyEvent OnStartOrPause, OnReset, OnDuplicate, OnDelete, OnEnabledChange;

private:
    // With the inputs as they stand.
    TClockInstance Edited(TClockInstance clock) const;
    void PaintPreview(TCanvas& canvas) const;
    void LayoutEditor(int style);

    const TClockCollection& m_clocks;
    std::string m_id;
    TV16Card& m_previewCard;
    TLabel& m_previewTitle;
    TPaintBox& m_preview;
    TV16Button &m_startButton, &m_resetButton;
    TDesktopCard& m_desktopCard;
    TV16Button &m_addSameButton, &m_deleteButton;
    std::vector<TEditorCard*> m_cards; // The desktop card and those of the templates.
};
