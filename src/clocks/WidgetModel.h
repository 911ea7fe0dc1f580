// What a desktop clock is, and the collection of them that section "widgets" stores.
#pragma once

#include "clocks/ClockTemplates.h"
#include "platform/Color.h"
#include "platform/Json.h"
#include "settings/ClockConfig.h"

#include <array>
#include <memory>
#include <vector>

// The zones on offer, index for index. The first is the computer's.
inline constexpr auto ClockZoneKeys = std::to_array<std::string_view>(
    {"", "China Standard Time", "GMT Standard Time", "Eastern Standard Time", "Tokyo Standard Time",
     "Singapore Standard Time", "Romance Standard Time", "E. South America Standard Time", "AUS Eastern Standard Time",
     "Pacific Standard Time", "Arabian Standard Time"});
inline constexpr auto ClockZoneCities = std::to_array<std::string_view>(
    {"本地时间", "上海", "伦敦", "纽约", "东京", "新加坡", "巴黎", "圣保罗", "悉尼", "洛杉矶", "迪拜"});

constexpr int MsPerSecond = 1000, MsPerMinute = 60'000;
constexpr int MaxClockCount = 128;
constexpr int MinClockOpacity = 20, MaxClockOpacity = 100;
constexpr int MinClockScale = 60, MaxClockScale = 200;
constexpr int MinClockCities = 2, MaxClockCities = 4;
constexpr int64_t MinTimerDurationMs = 1000, MaxTimerDurationMs = 7 * 24 * 3600 * 1000;
constexpr TColor DefaultClockAccent = Rgb(0x3975E9);
constexpr std::string_view DefaultClockFont = "Segoe UI";

enum class TClockTheme { Original = 0, Light = 1, Dark = 2 };

// A value: a copy is the same clock (by its Id) in another collection.
struct TClockInstance {
    // A new clock, with the schedule and the labels of section "app".
    explicit TClockInstance(int style, const TClockConfig& defaults = LoadClockConfig());

    // Repairs what is out of range or of the wrong type. The clock is paused afterwards.
    void LoadFromJson(const TJson& object);
    // A running clock is stored with its time so far.
    TJson SaveToJson() const;

    // The part of the schedule that the template counts with.
    TWorkSchedule EffectiveSchedule() const;

    int64_t ElapsedMs() const;
    int64_t RemainingMs() const;
    void ToggleRunning();
    void ResetTimer();

    std::string Id;
    std::string Name;
    int Template;

    int X = 80; // The top-left corner, in pixels of the virtual screen.
    int Y = 80;
    int Monitor = 0;   // An index into Monitors().
    int Opacity = 100; // Percent.
    int Scale = 100;   // Percent.
    TClockTheme Theme = TClockTheme::Original;
    TColor Accent = DefaultClockAccent;

    bool Enabled = false;
    bool Locked = false;
    bool Through = false; // Mouse input passes through it.
    bool Seconds = true;
    bool Ticks = true;
    bool Format24 = true;

    std::string Font{DefaultClockFont};
    std::string Zone; // A Windows key name; empty for the computer's zone.
    std::string Hand; // The dial's hand colour, 0x00BBGGRR in decimal or after "$"; empty for the face's own.
    std::string StartLabel, EndLabel, IncomeLabel, Currency, Title;
    std::array<std::string, MaxClockCities> Zones;
    int Cities = MinClockCities;
    TWorkSchedule Schedule;

    int64_t Duration = 25 * 60 * 1000;
    int64_t Elapsed = 0;                    // Milliseconds before the current run.
    std::chrono::milliseconds StartTick{0}; // TickCount() when the current run began.
    bool Running = false;
};

// An entry of the catalogue, assets\clocks.json.
struct TClockTemplate {
    std::string Key, Name, Description;
};

// Clocks keep their addresses for as long as they are in the collection.
class TClockCollection {
public:
    // Loads the catalogue and the stored clocks.
    TClockCollection();

    const TClockTemplate& GetTemplate(int style) const { return m_templates.at(style); }

    // In display and save order.
    const std::vector<std::unique_ptr<TClockInstance>>& Instances() const { return m_instances; }
    int Count() const { return static_cast<int>(m_instances.size()); }
    TClockInstance& GetInstance(int index) const { return *m_instances.at(index); }
    // Null when there is none.
    TClockInstance* Find(std::string_view id) const;
    bool Contains(const TClockInstance* clock) const;

    // Throws when the collection is full.
    TClockInstance& Add(TClockInstance clock);
    void Remove(const TClockInstance& clock);
    void Clear() { m_instances.clear(); }

    void Save() const;

private:
    void LoadInstances();

    std::string m_storePath;
    std::vector<TClockTemplate> m_templates;
    std::vector<std::unique_ptr<TClockInstance>> m_instances;
};
