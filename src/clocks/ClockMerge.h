// The three-way merge by which an editor's copies of clocks go back into the collection that they came from: what the
// editor changed wins, and whatever else has changed there meanwhile stays.
#pragma once

#include "clocks/WidgetModel.h"

// The clocks as they were when the editor took its copies.
class TClockSnapshot {
public:
    TClockSnapshot() = default;
    explicit TClockSnapshot(const TClockCollection& clocks);

    // In place of an earlier one with its id.
    void Add(const TClockInstance& clock) { m_clocks.insert_or_assign(clock.Id, clock); }
    // Null when there is none.
    TClockInstance* Find(std::string_view id);

    // Removes the snapshot's clocks of which the editor no longer has a copy.
    void RemoveDeleted(TClockCollection& target, const std::function<bool(std::string_view id)>& hasCopy) const;
    // The target's stopwatch or timer is never touched.
    void Merge(const TClockInstance& edited, TClockInstance& target) const;
    // Also true for a clock that is new.
    bool WasChanged(const TClockInstance& edited) const { return !Changes(edited).empty(); }

private:
    // The stored settings that differ from the snapshot's.
    TJson Changes(const TClockInstance& edited) const;

    std::map<std::string, TClockInstance, std::less<>> m_clocks;
};

void CopyRunningState(const TClockInstance& from, TClockInstance& to);
