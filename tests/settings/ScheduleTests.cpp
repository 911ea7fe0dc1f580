#include "TestSupport.h"

#include "settings/ClockConfig.h"
#include "settings/ClockZoneTime.h"

using enum TWorkStatus;

namespace {

// 2 December 2026 is a Wednesday.
TLocalTime December(int day, int hour, int minute = 0, int second = 0, int millisecond = 0)
{
    return MakeLocalTime(2026, 12, day, hour, minute, second, millisecond);
}

} // namespace

TEST_CASE("the countdown follows the day")
{
    constexpr TWorkSchedule Day{.DailyPayCents = 30000};
    constexpr TWorkSchedule Night{22 * 60, 6 * 60, 240, 240, 0b1, 30000}; // Monday nights.
    constexpr int64_t Hour = 3'600'000;
    const struct {
        TWorkSchedule Schedule;
        TLocalTime Moment;
        TWorkStatus Status;
        int64_t WorkedMs, RemainingSeconds, EarnedCents;
        TLocalTime NextStart;
    } cases[] = {
        {Day, December(2, 8), BeforeWork, 0, 36000, 0, December(2, 9)},
        {Day, December(2, 9), Working, 0, 32400, 0, December(3, 9)},
        {Day, December(2, 12), LunchBreak, 3 * Hour, 21600, 11250, December(3, 9)},
        {Day, December(2, 13), Working, 3 * Hour, 18000, 11250, December(3, 9)},
        {Day, December(2, 15, 35, 42, 253), Working, 20'142'253, 8658, 20981, December(3, 9)},
        {Day, December(4, 18), AfterWork, 8 * Hour, 0, 30000, December(7, 9)},
        {Day, December(5, 10), DayOff, 0, 0, 0, December(7, 9)},
        {Night, December(1, 3), Working, 5 * Hour, 10800, 18750, December(7, 22)},
        {Night, December(1, 10), AfterWork, 8 * Hour, 0, 30000, December(7, 22)},
        {Night, December(1, 23), DayOff, 0, 0, 0, December(7, 22)},
    };
    for (const auto& expected : cases) {
        CAPTURE(FileTimeStamp(expected.Moment));
        const auto state = ComputeCountdown(expected.Schedule, expected.Moment);
        CHECK(state.Status == expected.Status);
        CHECK(state.WorkedMs == expected.WorkedMs);
        CHECK(state.RemainingSeconds == expected.RemainingSeconds);
        CHECK(state.EarnedCents == expected.EarnedCents);
        CHECK(FileTimeStamp(state.NextStart) == FileTimeStamp(expected.NextStart));
    }
}

TEST_CASE("an invalid schedule gives its first fault")
{
    const std::pair<TWorkSchedule, const char*> cases[] = {
        {{600, 600, -1, 0, 0}, "开始、结束时间必须不同"},
        {{.MorningMinutes = 0, .AfternoonMinutes = 0}, "上午和下午的工作时长合计必须大于 0"},
        {{.MorningMinutes = INT_MAX, .AfternoonMinutes = INT_MAX}, "上午和下午的工作时长合计，不能超过"},
        {{.WorkDaysMask = 0b1000'0000}, "请至少选择一个工作日"},
        {{.DailyPayCents = MaxDailyPayCents + 1}, "日薪范围"},
    };
    for (const auto& [schedule, message] : cases) {
        CHECK(ValidateSchedule(schedule).value_or("").starts_with(message));
        CHECK_THROWS_AS(ComputeCountdown(schedule, December(2, 10)), std::invalid_argument);
    }
}

TEST_CASE("times and money are formatted without a sign or a limit")
{
    CHECK(FormatSeconds(-5) == "00:00:00");
    CHECK(FormatSeconds(363725) == "101:02:05");
    CHECK(FormatMoneyCents(123405) == "1234.05");
}

TEST_CASE("stored clock settings are repaired, and saved ones come back")
{
    PutConfig(R"({"app": {"Schedule": {"StartMinute": 1440, "EndMinute": 5, "MorningMinutes": 600, "WorkDaysMask": 128},
                  "Display": {"ShowDigital": false, "ShowIncome": "off", "LayoutStyle": 3, "OpacityPercent": 39},
                  "Labels": {"Start": [], "Title": 7}, "Income": "none"}})");
    CHECK(LoadClockConfig() == TClockConfig{.Schedule = {540, 1080, 270, 270}, .ShowIncome = false, .Title = "7"});

    const TClockConfig changed{{1320, 360, 200, 100, 65, 12345},
                               -5,
                               6,
                               true,
                               true,
                               true,
                               true,
                               40,
                               TCardLayout::Tall,
                               false,
                               true,
                               false,
                               "a",
                               "b",
                               "c",
                               "d",
                               "e",
                               "f",
                               "g"};
    SaveClockConfig(changed);
    CHECK(LoadClockConfig() == changed);
}

TEST_CASE("a zone's time follows its rules for the season, and its name must be exact")
{
    const auto utc = [](int month) { return TUtcTime{MakeLocalTime(2026, month, 2, 7, 35, 42, 9).time_since_epoch()}; };
    CHECK(ZoneLocalTime("China Standard Time", utc(12)) == December(2, 15, 35, 42, 9));
    CHECK(ToSystemTime(ZoneLocalTime("Eastern Standard Time", utc(12))).wHour == 2);
    CHECK(ToSystemTime(ZoneLocalTime("Eastern Standard Time", utc(7))).wHour == 3);
    CHECK_THROWS_WITH(ZoneLocalTime("china standard time", utc(12)), "Unknown Windows time zone: china standard time");
}
