#include "settings/WorkSchedule.h"

#include "platform/Format.h"

#include <algorithm>
#include <stdexcept>

using namespace std::chrono;

namespace {

TLocalTime NextShiftStart(const TWorkSchedule& schedule, TLocalTime moment)
{
    // A valid schedule has a work day within a week.
    for (auto day = floor<days>(moment);; day += days{1}) {
        const auto start = day + minutes{schedule.StartMinute};
        if (start > moment && IsWorkDay(schedule.WorkDaysMask, day))
            return start;
    }
}

milliseconds WorkedPart(TLocalTime spanStart, minutes spanLength, TLocalTime moment)
{
    return std::clamp<milliseconds>(moment - spanStart, 0ms, spanLength);
}

} // namespace

bool TWorkSchedule::HasValidHours() const
{
    const auto inDay = [](int minute) { return minute >= 0 && minute < MinutesPerDay; };
    return inDay(StartMinute) && inDay(EndMinute) && StartMinute != EndMinute;
}

std::optional<std::string> ValidateSchedule(const TWorkSchedule& schedule)
{
    const int64_t worked = int64_t{schedule.MorningMinutes} + schedule.AfternoonMinutes;
    if (!schedule.HasValidHours())
        return "开始、结束时间必须不同，且处于 00:00 至 23:59。";
    if (schedule.MorningMinutes < 0 || schedule.AfternoonMinutes < 0 || worked == 0)
        return "上午和下午的工作时长合计必须大于 0。";
    if (worked > schedule.SpanMinutes())
        return "上午和下午的工作时长合计，不能超过开始到结束的时间跨度。";
    if ((schedule.WorkDaysMask & AllWeekDays) == 0)
        return "请至少选择一个工作日。";
    if (schedule.DailyPayCents < 0 || schedule.DailyPayCents > MaxDailyPayCents)
        return "日薪范围为 0 至 1,000,000 元。";
    return std::nullopt;
}

TCountdownState ComputeCountdown(const TWorkSchedule& schedule, TLocalTime moment)
{
    if (const auto problem = ValidateSchedule(schedule))
        throw std::invalid_argument(*problem);

    const minutes start{schedule.StartMinute}, morning{schedule.MorningMinutes}, afternoon{schedule.AfternoonMinutes};
    auto day = floor<days>(moment);
    if (schedule.EndMinute < schedule.StartMinute && moment < day + start)
        day -= days{1}; // The night shift that began yesterday.

    TCountdownState state{.Status = TWorkStatus::DayOff,
                          .ShiftStart = day + start,
                          .ShiftEnd = day + start + minutes{schedule.SpanMinutes()},
                          .NextStart = NextShiftStart(schedule, moment),
                          .TotalMs = milliseconds{morning + afternoon}.count()};
    if (!IsWorkDay(schedule.WorkDaysMask, day))
        return state;

    const auto lunchStart = state.ShiftStart + morning, lunchEnd = state.ShiftEnd - afternoon;
    if (moment < state.ShiftStart)
        state.Status = TWorkStatus::BeforeWork;
    else if (moment >= state.ShiftEnd)
        state.Status = TWorkStatus::AfterWork;
    else
        state.Status = moment >= lunchStart && moment < lunchEnd ? TWorkStatus::LunchBreak : TWorkStatus::Working;

    const auto remaining = std::max<milliseconds>(state.ShiftEnd - moment, 0ms);
    state.RemainingMs = remaining.count();
    state.RemainingSeconds = ceil<seconds>(remaining).count();
    state.WorkedMs = (WorkedPart(state.ShiftStart, morning, moment) + WorkedPart(lunchEnd, afternoon, moment)).count();
    state.EarnedCents = schedule.DailyPayCents * state.WorkedMs / state.TotalMs;
    state.Progress = static_cast<double>(state.WorkedMs) / state.TotalMs;
    return state;
}

bool IsWorkDay(int mask, local_days date)
{
    return mask >> (weekday{date}.iso_encoding() - 1) & 1;
}

TWorkSchedule MakeClockOnlySchedule(TWorkSchedule schedule)
{
    schedule.MorningMinutes = schedule.SpanMinutes();
    schedule.AfternoonMinutes = 0;
    schedule.DailyPayCents = 0;
    return schedule;
}

std::string FormatSeconds(int64_t seconds)
{
    seconds = std::max<int64_t>(seconds, 0);
    return Format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string FormatMoneyCents(int64_t cents)
{
    cents = std::max<int64_t>(cents, 0);
    return Format("{}.{:02}", cents / 100, cents % 100);
}

std::string FormatMinuteOfDay(int minutes)
{
    return Format("{:02}:{:02}", minutes / 60, minutes % 60);
}
