// The clock page, the layout editor and the clock dialog, driven by window messages.
#include "TestSupport.h"

#include "clocks/ClockDraftDialog.h"
#include "clocks/ClockLayoutStage.h"
#include "clocks/ClockPage.h"
#include "clocks/WidgetManager.h"
#include "platform/Files.h"
#include "settings/ActionShortcuts.h"
#include "settings/AppPaths.h"
#include "settings/ConfigFile.h"
#include "settings/ConfigStore.h"

using namespace ClockTemplate;

namespace {

// Windows sends no change notice for a selection that the program makes, so the handler is called
// by hand. Without that the page would not learn of the choice.
void Choose(TWinControl& parent, std::string_view name, int index)
{
    auto& combo = ControlNamed<TComboBox>(parent, name);
    combo.SetItemIndex(index);
    Fire(combo.OnChange);
}

// Replaces the whole text, since all of it is selected first. The edit control reports this as a
// change, just as it does for typing.
void Type(TWinControl& parent, std::string_view name, const wchar_t* text)
{
    auto& edit = ControlNamed<TEdit>(parent, name);
    edit.SelectAll();
    edit.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

void Click(TWinControl& parent, std::string_view name)
{
    ClickControl(ControlNamed<TControl>(parent, name));
}

// A control that does not exist counts as not shown. IsWindowVisible looks at the parents too, so
// an input on a hidden panel is not shown either.
bool Shows(TWinControl& parent, std::string_view name)
{
    const auto* control = dynamic_cast<TWinControl*>(parent.FindControl(name));
    return control && IsWindowVisible(control->Handle());
}

// Reads what has been saved, not what the manager holds in memory, so tests call SaveSettings
// before it.
TJson StoredClocks()
{
    return ReadConfigSectionObject("widgets")["instances"];
}

// The members' order matters: the page refers to the manager, and the form that holds the page is
// destroyed before the manager because it is declared after it.
struct TPageFixture {
    explicit TPageFixture(const TJson& instances)
    {
        // The configuration must be in place before the manager is made, as the manager takes its
        // clocks from there. This is why Manager is an optional that is filled only here.
        PutConfig(DumpJson({{"schemaVersion", 1}, {"widgets", {{"instances", instances}}}}));
        Manager.emplace();
        Form.SetClientSize(TNativePage::DesignSize);
        Page = &Form.Add<TClockPage>(Box({}, TNativePage::DesignSize), *Manager);
        Form.Show();
    }

    std::optional<TWidgetManager> Manager;
    TForm Form;
    TClockPage* Page;
};

TJson OneClock(int style, TJson settings = TJson::object())
{
    // The id and the template are put in last and win over equal keys in the settings.
    settings.update({{"id", "a"}, {"template", style}});
    return TJson::array({settings});
}

} // namespace

TEST_CASE("the clock page shows the inputs of the selected template")
{
    // One or two inputs stand for each group of the editor, and their order here is the order in
    // which the expected names must be listed.
    const std::vector<std::string> inputs{"ClockZone",  "ClockWorkStart", "ClockWorkLunch", "ClockWorkPay",
                                          "ClockStart", "ClockMinutes",   "ClockCity1",     "ClockCity3"};
    const std::pair<int, std::vector<std::string>> cases[] = {
        {Glow, {"ClockZone"}},
        {WorkCountdown, {"ClockWorkStart"}},
        {Income, {"ClockWorkStart", "ClockWorkLunch", "ClockWorkPay"}},
        {WorkBar, {"ClockWorkStart", "ClockWorkLunch"}},
        {PreciseStopwatch, {"ClockStart"}},
        {Timer, {"ClockStart", "ClockMinutes"}},
        {FourCities, {"ClockCity1", "ClockCity3"}},
        {TwoCities, {"ClockCity1"}},
    };
    auto clocks = TJson::array();
    for (const auto& [style, expected] : cases)
        clocks.push_back({{"id", std::to_string(style)}, {"template", style}});
    TPageFixture fixture{clocks};
    for (const auto& [style, expected] : cases) {
        CAPTURE(style);
        fixture.Page->SelectInstance(std::to_string(style));
        // Starting from all inputs and striking out the hidden ones makes an input too many fail
        // as well as a missing one.
        auto shown = inputs;
        std::erase_if(shown, [&](const auto& name) { return !Shows(fixture.Form, name); });
        CHECK(shown == expected);
    }
}

TEST_CASE("a value that the page cannot show is kept until its input is changed")
{
    // None of these fits its input: 90 seconds is no whole number of minutes, the font is not one
    // that the list offers, and there is no monitor 3.
    auto clocks = OneClock(Timer, {{"duration", 90'000}, {"font", "Georgia"}, {"monitor", 3}});
    clocks.push_back({{"id", "b"}, {"template", Digital}, {"zone", "India Standard Time"}});
    TPageFixture fixture{clocks};
    // Going to the other clock and back fills the inputs for both. Filling them must not count as
    // a change by the user, or the save below would overwrite the odd values.
    fixture.Page->SelectInstance("b");
    fixture.Page->SelectInstance("a");
    Choose(fixture.Form, "ClockTheme", 2);
    fixture.Page->SaveSettings();
    auto stored = StoredClocks();
    REQUIRE(stored.size() == 2);
    CHECK(stored[0]["theme"] == 2);
    CHECK(stored[0]["duration"] == 90'000);
    CHECK(stored[0]["font"] == "Georgia");
    CHECK(stored[0]["monitor"] == 3);
    CHECK(stored[1]["zone"] == "India Standard Time");

    Type(fixture.Form, "ClockMinutes", L"1");
    Choose(fixture.Form, "ClockFont", 0);
    // Choosing a corner also moves the clock from the missing monitor to an existing one, 20
    // pixels from the edge of its work area.
    Choose(fixture.Form, "ClockPosition", 1);
    fixture.Page->SaveSettings();
    stored = StoredClocks();
    CHECK(stored[0]["duration"] == 60'000);
    CHECK(stored[0]["font"] == "Segoe UI");
    CHECK(stored[0]["monitor"] == 0);
    CHECK(stored[0]["x"] == Monitors().front().WorkArea.Left + 20);
}

TEST_CASE("with a full collection the page opens on the first clock and refuses another")
{
    auto clocks = TJson::array();
    for (int i = 0; i < MaxClockCount; ++i)
        clocks.push_back({{"template", i == 0 ? Timer : Digital}});
    TPageFixture fixture{clocks};
    // Only the first clock is a timer, so the minutes input tells which clock the page has opened.
    CHECK(Shows(fixture.Form, "ClockMinutes"));
    Click(fixture.Form, "ClockCard0");
    // The refusal reaches the user through the application's exception report, and it must be the
    // only one there.
    CHECK(TakeReportedExceptions() == std::vector<std::string>{"最多显示 128 个时钟实例"});
}

TEST_CASE("the page duplicates and deletes clocks, and does without any")
{
    TPageFixture fixture{OneClock(Glow, {{"name", "书房"}, {"x", 100}, {"y", 100}, {"opacity", 40}})};
    fixture.Page->SelectInstance("a");
    Click(fixture.Form, "ClockDuplicate");
    // The copy is enabled although its original is not, so the count is one.
    CHECK(fixture.Form.FindControl("ClockEnabledCount")->Text() == "已启用 1 个");
    CHECK_FALSE(Shows(fixture.Form, "ClockCard1"));
    fixture.Page->SaveSettings();
    const auto stored = StoredClocks();
    auto expected = stored.at(0);
    // Everything not listed here must equal the original, the opacity of 40 among it. The copy
    // lies 30 pixels further right and down, so it does not hide the original.
    expected.update({{"id", stored.at(1)["id"]}, {"name", "书房 副本"}, {"x", 130}, {"y", 130}, {"enabled", true}});
    CHECK(stored[1] == expected);
    CHECK(stored[1]["id"] != "a");

    Click(fixture.Form, "ClockDelete");
    Click(fixture.Form, "ClockDelete");
    CHECK_FALSE(fixture.Form.FindControl("ClockEditor")->Enabled());
    // Both deletions so far concern the page's working copy; the manager keeps its two clocks
    // until the page is saved.
    CHECK(fixture.Manager->Clocks().Count() == 2);
    fixture.Page->SaveSettings();
    CHECK(StoredClocks().empty());
}

TEST_CASE("the start button acts on the live clock at once, and follows it without reading the settings file")
{
    TPageFixture fixture{OneClock(Stopwatch)};
    fixture.Page->SelectInstance("a");
    fixture.Page->SetActive(true);
    auto& live = fixture.Manager->Clocks().GetInstance(0);
    const auto& start = ControlNamed<TButton>(fixture.Form, "ClockStart");
    Click(fixture.Form, "ClockStart");
    // No SaveSettings comes before this: the button does not wait for a commit as the other inputs
    // do.
    CHECK(live.Running);

    // Any reading now fails, and with it this test. The cards on show are of styles without a clock.
    TryDeleteFile(BackupPathOf(GetConfigFilePath()));
    // A share mode of 0 keeps everyone else from opening the file while this handle lives, so it
    // must be held to the end of the test. The backup went first, or a reading could fall back on
    // it.
    const auto lockedFile = OpenFileHandle(GetConfigFilePath(), GENERIC_READ, 0, OPEN_EXISTING);
    // Proves that the lock works; otherwise the empty exception list at the end would mean
    // nothing.
    REQUIRE_THROWS(LoadClockConfig());
    // The clock is running already, so the first toggle stops it and the button offers to start
    // again.
    for (const auto* caption : {"开始", "暂停", "开始"}) {
        live.ToggleRunning();
        CHECK(WaitUntil([&] { return start.Text() == caption; }));
        // Paints at once, so that a reading done only while painting is caught too.
        RedrawWindow(fixture.Form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    CHECK(TakeReportedExceptions().empty());
}

TEST_CASE("the clock dialog checks a timer's length, and keeps what was not changed")
{
    TForm owner;
    TClockInstance timer{Timer};
    // Half a second more than the dialog's minutes and seconds can express.
    timer.Duration = 90'500;
    timer.Font = "Georgia";
    timer.ToggleRunning();
    TClockDraftDialog dialog{owner, timer, "计时器"};
    // Fills in the length, applies it, and tells by the closed dialog whether it was accepted.
    const auto apply = [&](const wchar_t* minutes, const wchar_t* seconds) {
        dialog.Show();
        Type(dialog, "ClockDraftMinutes", minutes);
        Type(dialog, "ClockDraftSeconds", seconds);
        Click(dialog, "ClockDraftApply");
        return !dialog.Visible();
    };
    // Typed only once: the name must outlast the two refused attempts and reach the clock with the
    // first accepted one.
    Type(dialog, "ClockDraftName", L"泡茶");
    CHECK_FALSE(apply(L"0", L"0"));
    // 10080 minutes are exactly seven days, so a single second more is too long.
    CHECK_FALSE(apply(L"10080", L"1"));
    CHECK(dialog.FindControl("ClockDraftError")->Text() == "计时范围为 1 秒至 7 天");
    // A refused length holds back the other changes as well; nothing is applied in part.
    CHECK(timer.Name.empty());

    // These are the minutes and seconds that the dialog showed, so the length counts as unchanged
    // and keeps its odd half second.
    CHECK(apply(L"1", L"30"));
    CHECK(std::tie(timer.Name, timer.Duration, timer.Font, timer.Running) ==
          std::tuple{"泡茶", 90'500, "Georgia", true});
    CHECK(apply(L"10080", L"0"));
    CHECK(timer.Duration == MaxTimerDurationMs);
}

TEST_CASE("applying an untouched clock dialog changes no clock of any family")
{
    TForm owner;
    for (const int style : {Digital, WorkCountdown, WorkBar, Income, ThreeCities, FirstDialFace}) {
        CAPTURE(style);
        TClockInstance clock{style};
        clock.LoadFromJson({{"zone", "India Standard Time"},
                            {"zone2", "UTC"},
                            {"hand", "$FF"},
                            {"through", true},
                            {"ticks", false},
                            {"theme", 2},
                            {"scale", 70},
                            {"pay", 12345},
                            {"afternoon", 200}});
        // Taken after loading, so a value that loading itself adjusts is not blamed on the dialog.
        const auto before = clock.SaveToJson();
        TClockDraftDialog dialog{owner, clock, ""};
        dialog.Show();
        PressKey(dialog, VK_RETURN);
        CHECK_FALSE(dialog.Visible());
        CHECK(clock.SaveToJson() == before);
    }
}

TEST_CASE("the layout editor brings a clock onto a monitor that exists, and carries it to another")
{
    TForm owner;
    TClockCollection clocks;
    // There are two monitors, so number 3 does not exist and the clock goes to the last one. Its
    // position is then forced into that work area: 1800 - 125 gives x 1675, and the top gives y
    // 100.
    clocks.Add(TClockInstance{Digital}).LoadFromJson({{"enabled", true}, {"monitor", 3}, {"x", 5000}, {"y", 0}});
    TClockLayoutSession session{clocks};
    auto& clock = session.Items().front();
    const TMonitor left{.Bounds = Box(0, 0, 800, 600), .WorkArea = Box(0, 0, 800, 560), .Dpi = 144, .Primary = true};
    const TMonitor right{.Bounds = Box(800, 100, 1000, 700), .WorkArea = Box(800, 100, 1000, 700)};
    TClockLayoutStage stage{owner, session, clock, {left, right}};
    const auto& toolbar = *stage.FindControl("ClockLayoutToolbar");
    CHECK(std::tie(clock.Monitor, clock.X, clock.Y) == std::tuple{1, 1675, 100});
    CHECK(stage.Bounds() == right.Bounds);
    // In the stage's own coordinates: centred in a width of 1000, and ending 10 pixels above the
    // bottom.
    CHECK(toolbar.Bounds() == Box(230, 640, 540, 50));

    // Mouse points are relative to the stage, which starts at {800, 100}. This one is {1700, 130}
    // on the screen, 25 and 30 pixels inside the clock.
    SendMouse(stage, WM_LBUTTONDOWN, {900, 30}, MK_LBUTTON);
    CHECK_FALSE(toolbar.Visible());
    SendMouse(stage, WM_MOUSEMOVE, {2000, 380}, MK_LBUTTON);
    ReleaseCapture(); // As when another window comes to the front.
    SendMouse(stage, WM_MOUSEMOVE, {10, 10});
    // The drag led to x 2775, which is cut to 1675, and to y 450. Losing the capture ends the drag
    // and keeps this position, so the later move to {10, 10} changes nothing.
    CHECK(std::tie(clock.X, clock.Y) == std::tuple{1675, 450});
    CHECK(toolbar.Visible());

    Choose(stage, "ClockLayoutMonitor", 0);
    // The clock keeps its relative place: 350 of 700 pixels down becomes 280 of 560. Across, 875
    // of 1000 becomes 700 of 800, but at 144 DPI the clock is 188 wide, so it is moved back to
    // 612.
    CHECK(ClockRectOnMonitor(clock, left) == Box(612, 280, 188, 105));
    CHECK(clock.Monitor == 0);
    CHECK(stage.Bounds() == left.Bounds);
    // At 144 DPI the toolbar would be 810 wide; the stage's 800 less a margin of 15 on both sides
    // leaves 770.
    CHECK(toolbar.Bounds() == Box(15, 15, 770, 75));
}

TEST_CASE("the layout editor commits only by the confirm key that the user chose")
{
    TActionShortcuts shortcuts;
    shortcuts.SetOption(eaConfirm, "Ctrl+Enter");
    // The editor is handed no shortcuts, so they must be saved before it is opened.
    shortcuts.Save();
    TForm owner;
    TClockCollection clocks;
    const std::string hidden = clocks.Add(TClockInstance{Digital}).Id;
    // With no enabled clock there is nothing to lay out, and the call returns at once. Nothing is
    // posted here that could end a modal loop.
    CHECK_FALSE(EditClockLayout(owner, clocks, hidden));
    clocks.Add(TClockInstance{Digital}).Enabled = true;

    const auto deleteAndEnd = [&](TShiftState shift) {
        // Posted ahead because EditClockLayout blocks. By the time the job runs the stage is the
        // newest form. The final Close ends the loop if the key has not, and counts as giving up.
        Application().Post([shift] {
            TForm& stage = *Application().Forms().back();
            PressKey(stage, VK_DELETE);
            PressKey(stage, VK_RETURN, shift);
            stage.Close();
        });
        return EditClockLayout(owner, clocks, hidden);
    };
    CHECK_FALSE(deleteAndEnd({}));
    // The deletion was made in the session only and is dropped with it.
    CHECK(clocks.Count() == 2);
    CHECK(deleteAndEnd({.Ctrl = true}));
    REQUIRE(clocks.Count() == 1);
    CHECK(clocks.GetInstance(0).Id == hidden);
}
