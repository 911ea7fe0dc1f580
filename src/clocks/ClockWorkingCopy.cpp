/*
 * Keeps editable copies of the live clocks next to a snapshot of their earlier state, and matches
 * all three by Id. A copy that differs from its snapshot counts as changed here. Reload fills both
 * from the live collection, and places taken over from the desktop go into both, so they do not
 * look like edits. Commit then carries deletions, changes and new clocks back.
 */
#include "clocks/ClockWorkingCopy.h"

#include "platform/Guid.h"

namespace {

constexpr int DuplicateOffset = 30;

// A tuple of references: comparing two compares the places, and assigning to one writes into the
// clock.
template <class TClock>
auto PlaceOf(TClock& clock)
{
    return std::tie(clock.X, clock.Y, clock.Monitor);
}

} // namespace

TClockWorkingCopy::TClockWorkingCopy(TClockCollection& live) : m_live(live)
{
    Reload();
}

TClockInstance* TClockWorkingCopy::FindByTemplate(int style) const
{
    const auto found = std::ranges::find(m_clocks.Instances(), style, &TClockInstance::Template);
    return found == m_clocks.Instances().end() ? nullptr : found->get();
}

TClockInstance& TClockWorkingCopy::Propose(int style)
{
    auto& clock = m_clocks.Add(MakeClock(style));
    // With the same state in the snapshot, Commit finds no change until the clock is edited.
    m_snapshot.Add(clock);
    return clock;
}

TClockInstance& TClockWorkingCopy::Duplicate(const TClockInstance& original)
{
    TClockInstance copy = original;
    if (copy.Running)
        copy.ToggleRunning();
    // Clocks are found by Id, so keeping the old one would make Commit merge the copy into its
    // original.
    copy.Id = NewAccessToken();
    copy.Name += " 副本";
    copy.X += DuplicateOffset;
    copy.Y += DuplicateOffset;
    copy.Enabled = true;
    return m_clocks.Add(std::move(copy));
}

TClockInstance& TClockWorkingCopy::Recall(const TClockInstance& live)
{
    auto* copy = m_clocks.Find(live.Id);
    if (!copy) {
        copy = &m_clocks.Add(live);
        m_snapshot.Add(live);
    }
    TakePlace(live, *copy);
    return *copy;
}

void TClockWorkingCopy::FollowLive()
{
    for (const auto& copy : m_clocks.Instances()) {
        const auto* live = m_live.Find(copy->Id);
        if (!live)
            continue;
        CopyRunningState(*live, *copy);
        // A place equal to the snapshot's was not moved here. With X at 100 in both, a live drag
        // to 180 is taken over; a copy already moved to 130 stays there.
        if (auto* original = m_snapshot.Find(copy->Id); original && PlaceOf(*original) == PlaceOf(*copy))
            TakePlace(*live, *copy);
    }
}

void TClockWorkingCopy::Commit()
{
    m_snapshot.RemoveDeleted(m_live, [this](std::string_view id) { return m_clocks.Find(id) != nullptr; });
    for (const auto& copy : m_clocks.Instances()) {
        if (auto* live = m_live.Find(copy->Id))
            m_snapshot.Merge(*copy, *live);
        else if (m_snapshot.WasChanged(*copy))
            m_live.Add(*copy);
    }
}

void TClockWorkingCopy::Reload()
{
    m_clocks.Clear();
    for (const auto& clock : m_live.Instances())
        m_clocks.Add(*clock);
    m_snapshot = TClockSnapshot{m_clocks};
}

void TClockWorkingCopy::TakePlace(const TClockInstance& live, TClockInstance& copy)
{
    PlaceOf(copy) = PlaceOf(live);
    // Or the place would count as a change made here, and undo the next drag on the desktop.
    if (auto* original = m_snapshot.Find(copy.Id))
        PlaceOf(*original) = PlaceOf(live);
}
