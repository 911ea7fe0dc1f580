/*
 * Turns a UTC moment into a zone's local time through two caches: the zones enumerated so far, and
 * for each zone the rules of the year last asked for. Both are static and have no lock, which is
 * why calls must stay on one thread.
 */
#include "settings/ClockZoneTime.h"

#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"

#include <deque>

namespace {

// The record comes from the enumeration and stays; the rules are replaced when another year is
// asked for.
struct TDynamicZone {
    std::string Key;
    DYNAMIC_TIME_ZONE_INFORMATION Record;
    // Finding a year's rules reads the registry, and clocks ask many times a second.
    WORD RulesYear = 0;
    TIME_ZONE_INFORMATION Rules;
};

// The table is enumerated once, and only as far as needed.
TDynamicZone& FindZone(std::string_view key)
{
    // A deque keeps references to its elements valid while it grows at the end, so a zone handed
    // out earlier survives later searches.
    static std::deque<TDynamicZone> zones;
    static bool complete = false;
    if (const auto known = std::ranges::find(zones, key, &TDynamicZone::Key); known != zones.end())
        return *known;
    while (!complete) {
        DYNAMIC_TIME_ZONE_INFORMATION record{};
        // The number of zones stored is also the next index to enumerate, so a search resumes
        // where the last one stopped.
        complete = EnumDynamicTimeZoneInformation(static_cast<DWORD>(zones.size()), &record) != ERROR_SUCCESS;
        if (!complete && zones.emplace_back(TDynamicZone{Narrow(record.TimeZoneKeyName), record}).Key == key)
            return zones.back();
    }
    throw EUserError(Format("Unknown Windows time zone: {}", key));
}

} // namespace

TLocalTime ZoneLocalTime(std::string_view zoneKey, TUtcTime moment)
{
    if (zoneKey.empty())
        return ToLocalTime(moment);
    TDynamicZone& zone = FindZone(zoneKey);
    if (const WORD year = ToSystemTime(moment).wYear; year != zone.RulesYear) {
        CheckWin32(GetTimeZoneInformationForYear(year, &zone.Record, &zone.Rules));
        // Set only after the check, so that a failed read that throws is tried again on the next
        // call.
        zone.RulesYear = year;
    }
    return ToLocalTime(moment, &zone.Rules);
}
