// Section "app": the work schedule, and the look of the countdown card that new clocks start from.
#pragma once

#include "settings/WorkSchedule.h"

enum class TCardLayout { Wide = 0, Standard = 1, Tall = 2 };

struct TClockConfig {
    TWorkSchedule Schedule;

    int X = 0;
    int Y = 0;
    bool HasPosition = false;
    bool Docked = false;

    bool ShowTitle = false;
    bool ShowProgress = false;
    int OpacityPercent = 90;
    TCardLayout LayoutStyle = TCardLayout::Standard;
    bool ShowDigital = true;
    bool ShowAnalog = false;
    bool ShowIncome = true;

    std::string StartLabel = "上班";
    std::string EndLabel = "下班";
    std::string IncomeLabel = "收入";
    std::string Currency, Title, Heading, Badge;

    bool operator==(const TClockConfig&) const = default;
};

// Repairs whatever is stored, so its schedule is always valid.
TClockConfig LoadClockConfig();
void SaveClockConfig(const TClockConfig& config);
