// Moments, to the millisecond, in UTC and on a wall clock.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

using TUtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
using TLocalTime = std::chrono::local_time<std::chrono::milliseconds>;

TUtcTime NowUtc();
TLocalTime NowLocal();

// In the computer's zone, or in the given one.
TLocalTime ToLocalTime(TUtcTime moment, const TIME_ZONE_INFORMATION* zone = nullptr);
TUtcTime FromFileTime(FILETIME time);

TLocalTime MakeLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
// The calendar fields, the day of the week included.
SYSTEMTIME ToSystemTime(TLocalTime moment);
SYSTEMTIME ToSystemTime(TUtcTime moment);

// "yyyymmdd-hhnnss", as used in file names.
std::string FileTimeStamp(TLocalTime moment);

// GetTickCount64: for time-outs, not for pacing (it moves in steps of about 16 ms).
std::chrono::milliseconds TickCount();
