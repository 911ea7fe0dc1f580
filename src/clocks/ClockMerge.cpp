/*
 * Compares edited clocks with a snapshot taken beforehand and carries only the differences into
 * the target. Clocks are matched by id, and their settings by the top-level keys of their JSON
 * form.
 */
#include "clocks/ClockMerge.h"

TClockSnapshot::TClockSnapshot(const TClockCollection& clocks)
{
    for (const auto& clock : clocks.Instances())
        m_clocks.emplace(clock->Id, *clock);
}

TClockInstance* TClockSnapshot::Find(std::string_view id)
{
    const auto found = m_clocks.find(id);
    return found == m_clocks.end() ? nullptr : &found->second;
}

void TClockSnapshot::RemoveDeleted(TClockCollection& target,
                                   const std::function<bool(std::string_view id)>& hasCopy) const
{
    // Runs backwards, so a removal does not shift the clocks still to be visited. One added since
    // the snapshot is not in m_clocks and stays.
    for (int i = target.Count() - 1; i >= 0; --i) {
        if (const auto& clock = target.GetInstance(i); m_clocks.contains(clock.Id) && !hasCopy(clock.Id))
            target.Remove(clock);
    }
}

void TClockSnapshot::Merge(const TClockInstance& edited, TClockInstance& target) const
{
    // Loading the merged settings may overwrite the running state, so it is put back afterwards.
    const TClockInstance before = target;
    TJson merged = target.SaveToJson();
    merged.update(Changes(edited));
    target.LoadFromJson(merged);
    CopyRunningState(before, target);
}

TJson TClockSnapshot::Changes(const TClockInstance& edited) const
{
    const auto found = m_clocks.find(edited.Id);
    const TJson original = found == m_clocks.end() ? TJson{} : found->second.SaveToJson();
    const TJson settings = edited.SaveToJson();
    auto changes = TJson::object();
    for (const auto& [key, value] : settings.items()) {
        // Elapsed time is running state, not an edit.
        if (key != "elapsed" && JsonMember(original, key) != value)
            changes[key] = value;
    }
    return changes;
}

void CopyRunningState(const TClockInstance& from, TClockInstance& to)
{
    to.Running = from.Running;
    to.StartTick = from.StartTick;
    to.Elapsed = from.Elapsed;
}
