/*
 * Holds the settings and the stopwatch state of the desktop clocks, and moves them between memory
 * and the configuration. TClockCollection reads the catalogue first, then adds a clock with
 * defaults for a stored object and lets LoadFromJson overwrite and repair its members; Save goes
 * the other way through SaveToJson. A clock's time is Elapsed, from the finished runs, plus the
 * ticks since StartTick while Running is set, so these three have to change together.
 */
#include "clocks/WidgetModel.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"

namespace {

constexpr std::string_view SectionName = "widgets";

int ValidTemplate(int style)
{
    return std::clamp(style, 0, ClockTemplate::Count - 1);
}

std::string ZoneMemberName(int index)
{
    return Format("zone{}", index);
}

// Members fall back to current one by one, so the result can mix stored and default values, and
// the caller has to check it. The cast keeps the low eight bits of the day mask: 256 becomes 0.
TWorkSchedule ReadSchedule(const TJson& object, const TWorkSchedule& current)
{
    return {.StartMinute = JsonInt(object, "start", current.StartMinute),
            .EndMinute = JsonInt(object, "end", current.EndMinute),
            .MorningMinutes = JsonInt(object, "morning", current.MorningMinutes),
            .AfternoonMinutes = JsonInt(object, "afternoon", current.AfternoonMinutes),
            .WorkDaysMask = static_cast<uint8_t>(JsonInt(object, "days", current.WorkDaysMask)),
            .DailyPayCents = JsonInt64(object, "pay", current.DailyPayCents)};
}

std::vector<TClockTemplate> LoadCatalogue()
{
    const auto path = JoinPath(GetAppRootDir(), "assets\\clocks.json");
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const ESystemError& error) {
        throw EUserError(Format("时钟目录 {} 无法读取：{}", path, error.what()));
    }
    const auto entries = ParseJson(bytes);
    const auto isEntry = [](const TJson& entry) {
        // The size is tested before the iterator moves by three. Further elements of an entry are
        // allowed and ignored.
        return entry.is_array() && entry.size() >= 3 &&
               std::all_of(entry.begin(), entry.begin() + 3, std::mem_fn(&TJson::is_string));
    };
    if (!entries || !entries->is_array() || !std::all_of(entries->begin(), entries->end(), isEntry))
        throw EUserError(Format("时钟目录 {} 格式无效", path));
    // A template number is an index into this list, so a shorter one would leave valid numbers
    // without an entry.
    if (entries->size() != ClockTemplate::Count)
        throw EUserError(Format("时钟目录应包含 36 种样式：{}", path));

    std::vector<TClockTemplate> templates;
    for (const TJson& entry : *entries)
        templates.push_back({entry[0], entry[1], entry[2]});
    return templates;
}

} // namespace

TClockInstance::TClockInstance(int style, const TClockConfig& defaults)
    : Id(NewAccessToken()), Template(ValidTemplate(style)), StartLabel(defaults.StartLabel),
      EndLabel(defaults.EndLabel), IncomeLabel(defaults.IncomeLabel), Currency(defaults.Currency),
      Title(defaults.Title), Schedule(defaults.Schedule)
{
    // Skips the empty key of the computer's own zone, so the four places start with the China,
    // GMT, Eastern and Tokyo zones.
    std::copy_n(ClockZoneKeys.begin() + 1, Zones.size(), Zones.begin());
}

void TClockInstance::LoadFromJson(const TJson& object)
{
    Id = JsonString(object, "id", Id);
    Name = JsonString(object, "name");
    Template = ValidTemplate(JsonInt(object, "template", Template));
    X = JsonInt(object, "x", X);
    Y = JsonInt(object, "y", Y);
    // Has no upper limit here, as the number of monitors can change; MonitorOfClock applies one
    // when it looks the monitor up.
    Monitor = std::max(JsonInt(object, "monitor"), 0);
    Opacity = std::clamp(JsonInt(object, "opacity", 100), MinClockOpacity, MaxClockOpacity);
    Scale = std::clamp(JsonInt(object, "scale", 100), MinClockScale, MaxClockScale);
    Theme = std::clamp(TClockTheme{JsonInt(object, "theme")}, TClockTheme::Original, TClockTheme::Dark);
    Accent = static_cast<TColor>(JsonInt64(object, "accent", Accent));
    Font = JsonString(object, "font", Font);
    Zone = JsonString(object, "zone");
    Enabled = JsonBool(object, "enabled");
    Locked = JsonBool(object, "locked");
    Through = JsonBool(object, "through");
    Seconds = JsonBool(object, "seconds", true);
    Ticks = JsonBool(object, "ticks", true);
    Format24 = JsonBool(object, "format24", true);
    Hand = JsonString(object, "hand");
    Cities = std::clamp(JsonInt(object, "cities", MinClockCities), MinClockCities, MaxClockCities);
    for (int i = 0; i < MaxClockCities; ++i)
        Zones[i] = JsonString(object, ZoneMemberName(i), Zones[i]);

    Schedule = ReadSchedule(object, Schedule);
    // EffectiveSchedule depends on Template, which must have been read by now. A schedule that
    // fails either test is replaced whole, not member by member.
    if (!Schedule.HasValidHours() || ValidateSchedule(EffectiveSchedule()))
        Schedule = LoadClockConfig().Schedule;
    StartLabel = JsonString(object, "startLabel", StartLabel);
    EndLabel = JsonString(object, "endLabel", EndLabel);
    IncomeLabel = JsonString(object, "incomeLabel", IncomeLabel);
    Currency = JsonString(object, "currency", Currency);
    Title = JsonString(object, "title", Title);

    Duration = std::clamp(JsonInt64(object, "duration", Duration), MinTimerDurationMs, MaxTimerDurationMs);
    Elapsed = std::max<int64_t>(JsonInt64(object, "elapsed"), 0);
    // StartTick is not stored, so a run cannot go on after loading; SaveToJson has put its time
    // into the elapsed value.
    Running = false;
}

TJson TClockInstance::SaveToJson() const
{
    TJson object{{"id", Id},
                 {"name", Name},
                 {"template", Template},
                 {"x", X},
                 {"y", Y},
                 {"monitor", Monitor},
                 {"opacity", Opacity},
                 {"scale", Scale},
                 {"theme", static_cast<int>(Theme)},
                 {"accent", static_cast<int32_t>(Accent)},
                 {"font", Font},
                 {"zone", Zone},
                 {"enabled", Enabled},
                 {"locked", Locked},
                 {"through", Through},
                 {"seconds", Seconds},
                 {"ticks", Ticks},
                 {"format24", Format24},
                 {"hand", Hand},
                 {"cities", Cities}};
    // Written for all four places, whatever Cities says, so a clock cut down to two cities keeps
    // its other two zones.
    for (int i = 0; i < MaxClockCities; ++i)
        object[ZoneMemberName(i)] = Zones[i];
    object.update({{"start", Schedule.StartMinute},
                   {"end", Schedule.EndMinute},
                   {"morning", Schedule.MorningMinutes},
                   {"afternoon", Schedule.AfternoonMinutes},
                   {"days", Schedule.WorkDaysMask},
                   {"pay", Schedule.DailyPayCents},
                   {"startLabel", StartLabel},
                   {"endLabel", EndLabel},
                   {"incomeLabel", IncomeLabel},
                   {"currency", Currency},
                   {"title", Title},
                   {"duration", Duration},
                   {"elapsed", ElapsedMs()}});
    return object;
}

TWorkSchedule TClockInstance::EffectiveSchedule() const
{
    return UsesClockOnlySchedule(Template) ? MakeClockOnlySchedule(Schedule) : Schedule;
}

int64_t TClockInstance::ElapsedMs() const
{
    const int64_t currentRun = Running ? (TickCount() - StartTick).count() : 0;
    // Elapsed has no upper limit when loaded, so the sum is kept from overflowing. With Elapsed at
    // INT64_MAX and a run of 5 ms, the minimum takes off 5 and the sum is INT64_MAX again.
    return std::min(Elapsed, INT64_MAX - currentRun) + currentRun;
}

int64_t TClockInstance::RemainingMs() const
{
    // Stays at 0 once the time is up: a duration of 1,500,000 with 1,600,000 elapsed gives 0, not
    // -100,000.
    return std::max<int64_t>(Duration - ElapsedMs(), 0);
}

void TClockInstance::ToggleRunning()
{
    // Must come before Running changes, since ElapsedMs counts the current run only while it is
    // set.
    if (Running)
        Elapsed = ElapsedMs();
    else
        StartTick = TickCount();
    Running = !Running;
}

void TClockInstance::ResetTimer()
{
    Running = false;
    Elapsed = 0;
    StartTick = {};
}

TClockCollection::TClockCollection() : m_storePath(GetConfigFilePath()), m_templates(LoadCatalogue())
{
    LoadInstances();
}

void TClockCollection::LoadInstances()
{
    const TJson section = ReadConfigSectionObject(SectionName);
    const TJson& stored = JsonMember(section, "instances");
    const TClockConfig defaults = LoadClockConfig();
    if (stored.is_array()) {
        // The limit keeps Add from throwing on an overlong list; clocks beyond it are not loaded,
        // and the next save leaves them out.
        for (size_t i = 0; i < std::min<size_t>(stored.size(), MaxClockCount); ++i) {
            if (!stored[i].is_object())
                continue; // As any other value that cannot be read: the others load, and the next save drops it.
            Add(TClockInstance{ClockTemplate::Digital, defaults}).LoadFromJson(stored[i]);
        }
    } else if (defaults.HasPosition) { // The single countdown card of older versions.
        // An empty stored array still counts as stored, so this card does not come back after the
        // last clock is deleted and saved.
        TClockInstance& card = Add(TClockInstance{ClockTemplate::WorkAndIncome, defaults});
        card.Enabled = true;
        card.X = defaults.X;
        card.Y = defaults.Y;
        card.Opacity = defaults.OpacityPercent;
    }
}

TClockInstance* TClockCollection::Find(std::string_view id) const
{
    const auto found = std::ranges::find(m_instances, id, &TClockInstance::Id);
    return found == m_instances.end() ? nullptr : found->get();
}

bool TClockCollection::Contains(const TClockInstance* clock) const
{
    // Compares addresses and does not read through clock, so it can be asked about a clock that is
    // already deleted.
    return std::ranges::any_of(m_instances, [&](const auto& each) { return each.get() == clock; });
}

TClockInstance& TClockCollection::Add(TClockInstance clock)
{
    if (Count() >= MaxClockCount)
        throw EUserError("最多显示 128 个时钟实例");
    return *m_instances.emplace_back(std::make_unique<TClockInstance>(std::move(clock)));
}

void TClockCollection::Remove(const TClockInstance& clock)
{
    // Matches by address, so a copy with the same Id removes nothing. After a match, the caller's
    // reference is no longer valid.
    std::erase_if(m_instances, [address = &clock](const auto& each) { return each.get() == address; });
}

void TClockCollection::Save() const
{
    // The clocks came from the path noted at construction; writing them elsewhere would replace
    // the clocks stored there.
    if (!SameText(GetConfigFilePath(), m_storePath))
        throw EUserError("配置目录在运行期间发生变化，已阻止跨目录保存，请重启程序。");
    TJson instances = TJson::array();
    for (const auto& clock : m_instances)
        instances.push_back(clock->SaveToJson());
    WriteConfigSection(SectionName, {{"instances", std::move(instances)}});
}
