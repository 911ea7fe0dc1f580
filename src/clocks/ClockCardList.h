// The clock page's left column: a card for each style, with its first clock, and then one for each further clock.
#pragma once

#include "clocks/ClockWorkingCopy.h"
#include "uikit/V16ScrollBox.h"

// In the order of the filter bar.
enum class TClockFilter { Enabled, All, DialFaces, Plain, WorkDay, Timing, World };

// What a card stands for.
struct TClockChoice {
    int Template = 0;
    std::string Id; // Empty for a style that has no clock yet.

    bool operator==(const TClockChoice&) const = default;
};

std::vector<TClockChoice> ListClockChoices(const TClockWorkingCopy& clocks, TClockFilter filter);

class TClockCardList : public TV16ScrollBox {
public:
    TClockCardList(TWinControl& parent, const TClockWorkingCopy& clocks);

    // The cards are used again rather than destroyed, so a card's own event may call this.
    void Fill(TClockFilter filter, std::string_view selectedId);
    // Lets the clocks on the cards advance.
    void InvalidateClocks();

    std::function<void(TClockChoice)> OnSelect;
    std::function<void(TClockChoice, bool enabled)> OnSwitch;

private:
    class TCard;

    const TClockWorkingCopy& m_clocks;
    std::vector<TCard*> m_cards;
};
