// The clocks that the clock page edits: copies of the live ones, which they reach only through Commit.
#pragma once

#include "clocks/ClockMerge.h"

class TClockWorkingCopy {
public:
    explicit TClockWorkingCopy(TClockCollection& live);

    TClockCollection& Clocks() { return m_clocks; }
    const TClockCollection& Clocks() const { return m_clocks; }
    // The first clock of that template; null when there is none.
    TClockInstance* FindByTemplate(int style) const;
    // A clock of that template with the defaults, which is in no collection. It reads no file.
    TClockInstance MakeClock(int style) const { return TClockInstance{style, m_defaults}; }

    // Adds a switched-off clock that Commit leaves out unless it is changed.
    TClockInstance& Propose(int style);
    // Adds a switched-on copy, a little further down and to the right.
    TClockInstance& Duplicate(const TClockInstance& original);
    // The copy of a live clock, at that clock's present place; made anew if it has been deleted here.
    TClockInstance& Recall(const TClockInstance& live);

    // Takes over the timers that run on the desktop, and the places of clocks that were dragged there but not moved
    // here.
    void FollowLive();
    // Merges the changes into the live collection, without saving that.
    void Commit();
    // Starts again from the live clocks.
    void Reload();

private:
    void TakePlace(const TClockInstance& live, TClockInstance& copy);

    TClockCollection& m_live;
    TClockCollection m_clocks;
    TClockSnapshot m_snapshot;
    TClockConfig m_defaults = LoadClockConfig();
};
