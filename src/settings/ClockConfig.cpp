/*
 * Moves the clock settings between TClockConfig and the section's groups and keys. Most members go
 * through tables of member pointers that loading and saving share, so their key names cannot drift
 * apart. Loading starts from the member defaults and repairs what does not fit, while saving
 * writes the values as they are given. Both work on a TJsonSettings, and the file changes only in
 * its final UpdateFile.
 */
#include "settings/ClockConfig.h"

#include "settings/JsonSettings.h"

namespace {

constexpr auto SectionName = "app";

// Ties a group and key to the member that holds the value. A new setting of one of these types
// needs only a row in its table to be both loaded and saved.
template <class T>
struct TKey {
    const char* Group;
    const char* Name;
    T TClockConfig::*Field;
};

constexpr TKey<int> PositionKeys[] = {{"Desktop", "X", &TClockConfig::X}, {"Desktop", "Y", &TClockConfig::Y}};

constexpr TKey<bool> SwitchKeys[] = {
    {"Desktop", "HasPosition", &TClockConfig::HasPosition}, {"Desktop", "Docked", &TClockConfig::Docked},
    {"Display", "ShowTitle", &TClockConfig::ShowTitle},     {"Display", "ShowProgress", &TClockConfig::ShowProgress},
    {"Display", "ShowDigital", &TClockConfig::ShowDigital}, {"Display", "ShowAnalog", &TClockConfig::ShowAnalog},
    {"Display", "ShowIncome", &TClockConfig::ShowIncome},
};

constexpr TKey<std::string> LabelKeys[] = {
    {"Labels", "Start", &TClockConfig::StartLabel},   {"Labels", "End", &TClockConfig::EndLabel},
    {"Labels", "Income", &TClockConfig::IncomeLabel}, {"Labels", "Currency", &TClockConfig::Currency},
    {"Labels", "Title", &TClockConfig::Title},        {"Labels", "Heading", &TClockConfig::Heading},
    {"Labels", "Badge", &TClockConfig::Badge},
};

// Repairs in two steps, and their order matters: the hours first, because the split into morning
// and afternoon is computed from their span.
TWorkSchedule LoadSchedule(const TJsonSettings& settings)
{
    constexpr TWorkSchedule Defaults;
    TWorkSchedule schedule{
        .StartMinute = settings.ReadInteger("Schedule", "StartMinute", Defaults.StartMinute),
        .EndMinute = settings.ReadInteger("Schedule", "EndMinute", Defaults.EndMinute),
        .MorningMinutes = settings.ReadInteger("Schedule", "MorningMinutes", Defaults.MorningMinutes),
        .AfternoonMinutes = settings.ReadInteger("Schedule", "AfternoonMinutes", Defaults.AfternoonMinutes),
        .WorkDaysMask = settings.ReadInteger("Schedule", "WorkDaysMask", Defaults.WorkDaysMask, 1, AllWeekDays),
        .DailyPayCents = settings.ReadInteger("Income", "DailyPayCents", 0, 0, MaxDailyPayCents)};
    // Start and end are replaced together, since one stored hour combined with one default could
    // again be an invalid pair.
    if (!schedule.HasValidHours()) {
        schedule.StartMinute = Defaults.StartMinute;
        schedule.EndMinute = Defaults.EndMinute;
    }
    // A result that tests true means that the schedule is still not acceptable, so the stored
    // split gives way to an even one.
    if (ValidateSchedule(schedule)) {
        schedule.MorningMinutes = schedule.SpanMinutes() / 2;
        // Subtracting instead of halving again keeps the odd minute: a span of 485 gives 242 and
        // 243, which add up to the span.
        schedule.AfternoonMinutes = schedule.SpanMinutes() - schedule.MorningMinutes;
    }
    return schedule;
}

} // namespace

TClockConfig LoadClockConfig()
{
    const TJsonSettings settings{SectionName};
    TClockConfig config{.Schedule = LoadSchedule(settings)};
    // The member's current value, still its default here, serves as the fallback, so the defaults
    // are stated only in the struct.
    for (const auto& key : PositionKeys)
        config.*key.Field = settings.ReadInteger(key.Group, key.Name, config.*key.Field);
    for (const auto& key : SwitchKeys)
        config.*key.Field = settings.ReadBool(key.Group, key.Name, config.*key.Field);
    for (const auto& key : LabelKeys)
        config.*key.Field = settings.ReadString(key.Group, key.Name, config.*key.Field);
    config.OpacityPercent = settings.ReadInteger("Display", "OpacityPercent", config.OpacityPercent, 40, 100);
    // The range is checked before the conversion, so the enum never holds a value without a name:
    // a stored 5 gives Standard.
    config.LayoutStyle = TCardLayout{settings.ReadInteger("Display", "LayoutStyle", int(config.LayoutStyle),
                                                          int(TCardLayout::Wide), int(TCardLayout::Tall))};
    // At least one of the three displays must be on, or the card would have none of them to show.
    if (!config.ShowAnalog && !config.ShowIncome)
        config.ShowDigital = true;
    return config;
}

void SaveClockConfig(const TClockConfig& config)
{
    TJsonSettings settings{SectionName};
    const auto writeAll = [&](const auto& keys) {
        for (const auto& key : keys)
            settings.Write(key.Group, key.Name, config.*key.Field);
    };
    const auto& schedule = config.Schedule;
    settings.Write("Schedule", "StartMinute", schedule.StartMinute);
    settings.Write("Schedule", "EndMinute", schedule.EndMinute);
    settings.Write("Schedule", "MorningMinutes", schedule.MorningMinutes);
    settings.Write("Schedule", "AfternoonMinutes", schedule.AfternoonMinutes);
    settings.Write("Schedule", "WorkDaysMask", schedule.WorkDaysMask);
    writeAll(PositionKeys);
    writeAll(SwitchKeys);
    settings.Write("Display", "OpacityPercent", config.OpacityPercent);
    settings.Write("Display", "LayoutStyle", int(config.LayoutStyle));
    settings.Write("Income", "DailyPayCents", schedule.DailyPayCents);
    writeAll(LabelKeys);
    // Until here the values are only collected in memory; this call puts them into the file in one
    // update.
    settings.UpdateFile();
}
