// The working day: its schedule, where a moment lies in it, and the texts for its times and pay.
#pragma once

#include "platform/DateTime.h"

#include <optional>

constexpr int MinutesPerDay = 24 * 60;
constexpr int AllWeekDays = 0b111'1111;
constexpr int64_t MaxDailyPayCents = 100'000'000;

// The morning runs from the start and the afternoon up to the end; the gap between them is lunch.
struct TWorkSchedule {
    int StartMinute = 9 * 60;
    int EndMinute = 18 * 60; // Before the start: on the next day.
    int MorningMinutes = 180;
    int AfternoonMinutes = 300;
    int WorkDaysMask = 0b1'1111; // Bit 0 is Monday.
    int64_t DailyPayCents = 0;

    int SpanMinutes() const { return (EndMinute - StartMinute + MinutesPerDay) % MinutesPerDay; }
    bool HasValidHours() const;
    bool operator==(const TWorkSchedule&) const = default;
};

enum class TWorkStatus { BeforeWork, Working, AfterWork, LunchBreak, DayOff };

struct TCountdownState {
    TWorkStatus Status = TWorkStatus::BeforeWork;
    TLocalTime ShiftStart, ShiftEnd; // Of the shift that the moment belongs to.
    TLocalTime NextStart;            // The next one on a work day.
    int64_t RemainingSeconds = 0;    // Rounded up.
    int64_t RemainingMs = 0;
    int64_t WorkedMs = 0;
    int64_t TotalMs = 0;
    int64_t EarnedCents = 0;
    double Progress = 0;
};

// What is wrong with it, for the user; nothing when it is valid.
std::optional<std::string> ValidateSchedule(const TWorkSchedule& schedule);
// Throws std::invalid_argument with that message for an invalid schedule.
TCountdownState ComputeCountdown(const TWorkSchedule& schedule, TLocalTime moment);
bool IsWorkDay(int mask, std::chrono::local_days date);
// One span without lunch or pay.
TWorkSchedule MakeClockOnlySchedule(TWorkSchedule schedule);

std::string FormatSeconds(int64_t seconds);  // 01:02:05
std::string FormatMoneyCents(int64_t cents); // 1234.56
std::string FormatMinuteOfDay(int minutes);  // 09:05
