#include "clocks/ScheduleText.h"

#include "platform/Errors.h"
#include "platform/Text.h"

#include <charconv>

namespace {

// The minute of the day.
int ParseClockTime(std::string_view text)
{
    if (const auto parts = Split(text, ':'); parts.size() == 2) {
        const int hour = ParseInt(Trim(parts[0])).value_or(-1), minute = ParseInt(Trim(parts[1])).value_or(-1);
        if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60)
            return hour * 60 + minute;
    }
    throw EUserError("时间格式应为 09:00");
}

int64_t ParsePayCents(std::string_view typed, const char* badPayMessage)
{
    const auto text = Trim(typed);
    const char* end = text.data() + text.size();
    double pay = 0;
    const auto parsed = std::from_chars(text.data() + text.starts_with('+'), end, pay);
    if (parsed.ec != std::errc{} || parsed.ptr != end || !(pay >= 0 && pay * 100 <= MaxDailyPayCents))
        throw EUserError(badPayMessage);
    return Round(pay * 100);
}

} // namespace

TScheduleText FormatSchedule(const TWorkSchedule& schedule)
{
    return {.Start = FormatMinuteOfDay(schedule.StartMinute),
            .End = FormatMinuteOfDay(schedule.EndMinute),
            .LunchStart = FormatMinuteOfDay((schedule.StartMinute + schedule.MorningMinutes) % MinutesPerDay),
            .RestMinutes = schedule.SpanMinutes() - schedule.MorningMinutes - schedule.AfternoonMinutes,
            .Pay = FormatMoneyCents(schedule.DailyPayCents),
            .WorkDaysMask = schedule.WorkDaysMask};
}

TWorkSchedule ParseSchedule(const TScheduleText& text, const TClockInstance& clock, const char* badPayMessage)
{
    TWorkSchedule schedule = clock.Schedule;
    schedule.StartMinute = ParseClockTime(text.Start);
    schedule.EndMinute = ParseClockTime(text.End);
    schedule.WorkDaysMask = text.WorkDaysMask;
    const bool hasLunch = HasLunchBreak(clock.Template);
    if (hasLunch) {
        schedule.MorningMinutes =
            (ParseClockTime(text.LunchStart) - schedule.StartMinute + MinutesPerDay) % MinutesPerDay;
        schedule.AfternoonMinutes = schedule.SpanMinutes() - schedule.MorningMinutes - text.RestMinutes;
    }
    if (HasDailyPay(clock.Template))
        schedule.DailyPayCents = ParsePayCents(text.Pay, badPayMessage);
    if (const auto problem = ValidateSchedule(hasLunch ? schedule : MakeClockOnlySchedule(schedule)))
        throw EUserError(*problem);
    return schedule;
}
