#include "platform/DateTime.h"

#include "platform/Errors.h"
#include "platform/Format.h"

using namespace std::chrono;

namespace {

TLocalTime FromSystemTime(const SYSTEMTIME& time)
{
    return MakeLocalTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                         time.wMilliseconds);
}

} // namespace

TUtcTime NowUtc()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return FromFileTime(now);
}

TLocalTime NowLocal()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FromSystemTime(now);
}

TLocalTime ToLocalTime(TUtcTime moment, const TIME_ZONE_INFORMATION* zone)
{
    const SYSTEMTIME utc = ToSystemTime(moment);
    SYSTEMTIME local;
    CheckWin32(SystemTimeToTzSpecificLocalTime(zone, &utc, &local));
    return FromSystemTime(local);
}

TUtcTime FromFileTime(FILETIME time)
{
    constexpr uint64_t TicksPerMillisecond = 10'000;
    const uint64_t ticks = uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
    return sys_days{1601y / January / 1} + milliseconds{ticks / TicksPerMillisecond};
}

TLocalTime MakeLocalTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return local_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second} +
           milliseconds{millisecond};
}

SYSTEMTIME ToSystemTime(TLocalTime moment)
{
    const auto midnight = floor<days>(moment);
    const year_month_day date{midnight};
    const hh_mm_ss time{moment - midnight};
    return {.wYear = static_cast<WORD>(int{date.year()}),
            .wMonth = static_cast<WORD>(unsigned{date.month()}),
            .wDayOfWeek = static_cast<WORD>(weekday{midnight}.c_encoding()),
            .wDay = static_cast<WORD>(unsigned{date.day()}),
            .wHour = static_cast<WORD>(time.hours().count()),
            .wMinute = static_cast<WORD>(time.minutes().count()),
            .wSecond = static_cast<WORD>(time.seconds().count()),
            .wMilliseconds = static_cast<WORD>(time.subseconds().count())};
}

SYSTEMTIME ToSystemTime(TUtcTime moment)
{
    return ToSystemTime(TLocalTime{moment.time_since_epoch()});
}

std::string FileTimeStamp(TLocalTime moment)
{
    const SYSTEMTIME time = ToSystemTime(moment);
    return Format("{:04}{:02}{:02}-{:02}{:02}{:02}", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                  time.wSecond);
}

milliseconds TickCount()
{
    return milliseconds{GetTickCount64()};
}
