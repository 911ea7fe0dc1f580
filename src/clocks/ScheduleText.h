// A working-day clock's schedule as the user reads and types it.
#pragma once

#include "clocks/WidgetModel.h"

struct TScheduleText {
    std::string Start, End, LunchStart;
    int RestMinutes = 0;
    std::string Pay;
    int WorkDaysMask = 0;
};

constexpr bool HasLunchBreak(int style)
{
    return IsWorkDayTemplate(style) && !UsesClockOnlySchedule(style);
}

constexpr bool HasDailyPay(int style)
{
    return style == ClockTemplate::Income || style == ClockTemplate::WorkAndIncome;
}

TScheduleText FormatSchedule(const TWorkSchedule& schedule);
// The clock's schedule with those parts of the text that its template uses. Throws what the user must mend.
TWorkSchedule ParseSchedule(const TScheduleText& text, const TClockInstance& clock, const char* badPayMessage);
