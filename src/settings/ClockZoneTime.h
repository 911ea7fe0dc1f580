// The wall-clock time in a Windows time zone.
#pragma once

#include "platform/DateTime.h"

// zoneKey is the zone's key name, such as "China Standard Time"; empty for the computer's. Throws for an unknown
// one. GUI thread only.
TLocalTime ZoneLocalTime(std::string_view zoneKey, TUtcTime moment);
