/*
 * Checks how clock instances and their collection load, correct and store themselves. Values go in
 * as JSON, through Loaded for one clock or through the settings store for a TClockCollection, and
 * come back through SaveToJson or the fields. Settings have to be written before the object under
 * test is constructed. Tests that change files in the program folder put them back through
 * TScopeExit, for the tests that follow.
 */
#include "TestSupport.h"

#include "clocks/WidgetModel.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "settings/ConfigStore.h"

#include <set>

namespace {

TClockInstance Loaded(const char* json)
{
    TClockInstance clock{0};
    clock.LoadFromJson(TJson::parse(json));
    return clock;
}

} // namespace

TEST_CASE("a stored clock is written back as it was, members in order")
{
    // Compared as text, so the order of members counts too. The shift from minute 1320 to 360
    // passes midnight and lasts 360 - 1320 + 1440 = 480 minutes, which leaves room for 120 + 240
    // of work. The elapsed time needs more than 32 bits.
    const auto stored =
        R"({"id":"a1","name":"钟","template":12,"x":-5,"y":7,"monitor":2,"opacity":55,"scale":130,"theme":2,)"
        R"("accent":255,"font":"Arial","zone":"Z","enabled":true,"locked":true,"through":true,"seconds":false,)"
        R"("ticks":false,"format24":false,"hand":"$FF","cities":3,"zone0":"A","zone1":"B","zone2":"","zone3":"D",)"
        R"("start":1320,"end":360,"morning":120,"afternoon":240,"days":96,"pay":12345,"startLabel":"起",)"
        R"("endLabel":"止","incomeLabel":"薪","currency":"¥","title":"题","duration":60000,"elapsed":5000000000})";
    CHECK(DumpJson(Loaded(stored).SaveToJson()) == stored);
}

TEST_CASE("values out of range are clamped, and those of the wrong type fall back")
{
    // Each row holds a member, its stored value and the value written back. Numbers stop at the
    // nearest limit, but days keeps its low bits instead: 259 is 256 + 3 and gives 3. A wrong type
    // is not converted, so 0 does not turn seconds off.
    const std::tuple<const char*, TJson, TJson> cases[]{
        {"template", 40, 35},    {"template", -1, 0},   {"opacity", 5, 20},
        {"opacity", "9", 100},   {"scale", 500, 200},   {"scale", 1, 60},
        {"theme", 7, 2},         {"monitor", -3, 0},    {"cities", 9, 4},
        {"duration", 10, 1000},  {"elapsed", -1, 0},    {"duration", 1e12, 604'800'000},
        {"seconds", 0, true},    {"enabled", 1, false}, {"accent", "red", 15'299'897},
        {"font", 3, "Segoe UI"}, {"days", 256 + 3, 3},  {"zone0", nullptr, "China Standard Time"},
    };
    for (const auto& [name, stored, expected] : cases) {
        const TJson object{{name, stored}};
        CAPTURE(DumpJson(object));
        CHECK(Loaded(DumpJson(object).c_str()).SaveToJson()[name] == expected);
    }
}

TEST_CASE("a schedule that its template cannot count with gives way to that of the settings")
{
    PutConfig(R"({"app": {"Schedule": {"StartMinute": 480}, "Labels": {"End": "收工"}}})");
    CHECK(TClockInstance{8}.EndLabel == "收工");
    // The lunch split does not fit these two hours, but the plain countdown has no use for it.
    CHECK(Loaded(R"({"template": 8, "start": 600, "end": 720})").Schedule.StartMinute == 600);
    // Template 9 does need the split, and 120 minutes are too few for it. The whole schedule is
    // replaced, not the start alone.
    CHECK(Loaded(R"({"template": 9, "start": 600, "end": 720})").Schedule == LoadClockConfig().Schedule);
    // Subtracting from the lowest int could overflow; the start must come out as the configured
    // 480, not as a clamped 0.
    CHECK(Loaded(R"({"template": 8, "start": -2147483648})").Schedule.StartMinute == 480);
}

TEST_CASE("a running timer keeps its time across a pause, and is stored paused")
{
    TClockInstance timer{ClockTemplate::Timer};
    timer.Duration = 100'000;
    timer.ToggleRunning();
    timer.StartTick -= 90s;
    // The copy is running too, so it is the load that has to stop it.
    TClockInstance copy = timer;
    copy.LoadFromJson(timer.SaveToJson());
    CHECK_FALSE(copy.Running);
    CHECK(copy.Elapsed >= 90'000);

    timer.ToggleRunning();
    const int64_t paused = timer.ElapsedMs();
    CHECK(paused >= 90'000);
    CHECK(timer.RemainingMs() == std::max<int64_t>(100'000 - paused, 0));
    timer.ToggleRunning();
    // 90 + 20 seconds exceed the duration of 100, and the remainder stops at 0.
    timer.StartTick -= 20s;
    CHECK(timer.ElapsedMs() >= paused + 20'000);
    CHECK(timer.RemainingMs() == 0);
    timer.ResetTimer();
    CHECK(timer.RemainingMs() == 100'000);
}

TEST_CASE("the card of an older version becomes a clock, but only before any list was stored")
{
    PutConfig(R"({"app": {"Desktop": {"HasPosition": true, "X": 300, "Y": 200}, "Display": {"OpacityPercent": 70}}})");
    TClockCollection clocks;
    REQUIRE(clocks.Count() == 1);
    const TClockInstance& card = clocks.GetInstance(0);
    CHECK(std::tie(card.Template, card.Enabled, card.X, card.Y, card.Opacity) == std::tuple{12, true, 300, 200, 70});
    CHECK(ReadConfigSection("widgets").is_null());

    clocks.Remove(card);
    // Saving the empty list gives the section a value, so the old card is not turned into a clock
    // again.
    clocks.Save();
    CHECK(TClockCollection{}.Count() == 0);
}

TEST_CASE("a collection holds 128 clocks, in their stored order")
{
    TJson stored = TJson::array();
    for (int i = 0; i < 130; ++i)
        stored.push_back({{"x", i}});
    WriteConfigSection("widgets", {{"instances", stored}});
    TClockCollection clocks;
    REQUIRE(clocks.Count() == 128);
    // The stored clocks have no Id, so loading must have supplied one that leads back to this
    // clock. X of 127 shows that the surplus was cut from the end.
    CHECK(clocks.Find(clocks.GetInstance(127).Id)->X == 127);
    CHECK_THROWS_WITH(clocks.Add(TClockInstance{0}), "最多显示 128 个时钟实例");

    WriteConfigSection("widgets", {{"instances", {1, {{"x", 7}}, "clock", TJson::array(), {{"x", 8}}}}});
    const TClockCollection others;
    REQUIRE(others.Count() == 2);
    CHECK(others.GetInstance(0).X == 7);
    CHECK(others.GetInstance(1).X == 8);
}

TEST_CASE("the catalogue names 36 different styles, and a damaged or missing one is refused with its name")
{
    const TClockCollection clocks;
    std::set<std::string> names;
    for (int style = 0; style < ClockTemplate::Count; ++style)
        names.insert(clocks.GetTemplate(style).Name);
    CHECK(names.size() == 36);

    const auto path = JoinPath(ProgramFolder(), "assets\\clocks.json");
    // The capture reads the file while the guard is being made, before the first write below, and
    // the guard restores it even if a REQUIRE throws.
    const TScopeExit restore{[&, original = ReadFileBytes(path)] { WriteFileBytes(path, original); }};
    WriteFileBytes(path, R"([["a", "b", "c"]])");
    CHECK_THROWS_WITH(TClockCollection{}, ("时钟目录应包含 36 种样式：" + path).c_str());
    for (const auto* damaged : {"[", "{}", R"([["a", "b"]])"}) {
        WriteFileBytes(path, damaged);
        CHECK_THROWS_WITH(TClockCollection{}, ("时钟目录 " + path + " 格式无效").c_str());
    }
    // If the damaged file stayed, the message about its format would come instead.
    REQUIRE(TryDeleteFile(path));
    CHECK_THROWS_WITH(TClockCollection{}, doctest::Contains(("时钟目录 " + path + " 无法读取：").c_str()));
}

TEST_CASE("clocks are not saved into another folder's settings")
{
    // Made while the marker still exists, so that the settings folder changes during the
    // collection's life.
    const TClockCollection clocks;
    const auto marker = JoinPath(ProgramFolder(), "portable.ini");
    const TScopeExit restore{[&] { WriteFileBytes(marker, ""); }};
    REQUIRE(TryDeleteFile(marker));
    CHECK_THROWS_WITH(clocks.Save(), "配置目录在运行期间发生变化，已阻止跨目录保存，请重启程序。");
}
