// The rules behind the clock page and the layout editor.
#include "TestSupport.h"

#include "clocks/ClockCardList.h"
#include "clocks/ClockLayoutSession.h"
#include "clocks/ScheduleText.h"

using namespace ClockTemplate;

namespace {

std::vector<std::string> IdsOf(const TClockCollection& clocks)
{
    std::vector<std::string> ids;
    for (const auto& clock : clocks.Instances())
        ids.push_back(clock->Id);
    return ids;
}

// The id given by Add is replaced, so that tests can name their clocks. The returned reference
// must outlast further additions: some tests hold one while they add the next clock.
TClockInstance& AddClock(TClockCollection& clocks, int style, const std::string& id)
{
    auto& clock = clocks.Add(TClockInstance{style});
    clock.Id = id;
    return clock;
}

} // namespace

TEST_CASE("a commit writes what the page changed and keeps what the desktop changed")
{
    TClockCollection live;
    auto& timer = AddClock(live, Timer, "timer");
    TClockWorkingCopy working{live};
    auto& copy = *working.Clocks().Find("timer");
    copy.Font = "Arial";
    copy.Scale = 150;
    timer.X = 500;
    timer.Locked = true;
    // Both sides change the scale, and the page's 150 must win over this 70. The position and the
    // lock are changed on the desktop alone and must survive the commit.
    timer.Scale = 70;
    timer.Elapsed = 4000;
    timer.ToggleRunning();
    // Read after the toggle, which sets it; the commit must not restart the clock or lose the 4000
    // ms already counted.
    const auto started = timer.StartTick;

    working.Commit();
    CHECK(std::tie(timer.Font, timer.Scale) == std::tuple{"Arial", 150});
    CHECK(std::tie(timer.X, timer.Locked) == std::tuple{500, true});
    CHECK(std::tie(timer.Running, timer.StartTick, timer.Elapsed) == std::tuple{true, started, 4000});
}

TEST_CASE("a commit removes and adds only the clocks that the page meant")
{
    TClockCollection live;
    for (const auto* id : {"deleted here", "deleted there", "deleted there, changed here"})
        AddClock(live, Stopwatch, id);
    TClockWorkingCopy working{live};
    auto& copies = working.Clocks();
    copies.Remove(*copies.Find("deleted here"));
    copies.Find("deleted there")->Elapsed = 9000; // Time passing is no change.
    // A real change outweighs the deletion on the desktop: the commit puts this clock back into
    // the live collection.
    copies.Find("deleted there, changed here")->Opacity = 50;
    AddClock(copies, Digital, "added here");
    // A mere proposal is not committed, so the expected list has no fourth id.
    working.Propose(FirstDialFace);
    live.Remove(*live.Find("deleted there"));
    live.Remove(*live.Find("deleted there, changed here"));
    AddClock(live, Digital, "added there");

    working.Commit();
    // The order tells how the commit works: what is still live keeps its place, and the page's
    // clocks are appended in their own order.
    CHECK(IdsOf(live) == std::vector<std::string>{"added there", "deleted there, changed here", "added here"});
}

TEST_CASE("the working copy follows a dragged clock, unless the page has placed it")
{
    TClockCollection live;
    auto &followed = AddClock(live, Digital, "followed"), &placed = AddClock(live, Digital, "placed");
    TClockWorkingCopy working{live};
    working.Clocks().Find("placed")->X = 20;
    followed.X = placed.X = 300;
    working.FollowLive();
    CHECK(working.Clocks().Find("followed")->X == 300);

    followed.X = 400;
    // Recall picks up the new position without another call of FollowLive.
    CHECK(working.Recall(followed).X == 400);
    followed.X = 500;
    working.Commit();
    // The page never set this position itself, so the commit must not write back the older one
    // that its copy had picked up. The placed clock goes the other way: the page's 20 replaces the
    // live 300.
    CHECK(followed.X == 500);
    CHECK(placed.X == 20);
}

TEST_CASE("the cards are the styles in order, each with its first clock, and then the further clocks")
{
    TClockCollection live;
    AddClock(live, TimeAndDate, "first");
    AddClock(live, TimeAndDate, "second").Enabled = true;
    AddClock(live, Digital, "third").Enabled = true;
    const TClockWorkingCopy working{live};

    const auto all = ListClockChoices(working, TClockFilter::All);
    // There are 36 styles, and one card more for "second", because "first" already fills the card
    // of their common style.
    REQUIRE(all.size() == 37);
    CHECK(all[4] == TClockChoice{SecondsRing, ""});
    CHECK(all[5] == TClockChoice{TimeAndDate, "first"});
    CHECK(all[36] == TClockChoice{TimeAndDate, "second"});
    // "first" is not enabled and gets no card; "third" precedes "second" although it was added
    // later.
    CHECK(ListClockChoices(working, TClockFilter::Enabled) ==
          std::vector<TClockChoice>{{Digital, "third"}, {TimeAndDate, "second"}});
    // The groups start at styles 0, 8, 14, 20 and 24. The plain group has 8 styles and counts 9
    // because the further clock "second" belongs to it; the other counts are the styles alone.
    for (const auto& [filter, first, count] : {std::tuple{TClockFilter::Plain, 0, 9},
                                               {TClockFilter::WorkDay, 8, 6},
                                               {TClockFilter::Timing, 14, 6},
                                               {TClockFilter::World, 20, 4},
                                               {TClockFilter::DialFaces, 24, 12}}) {
        const auto choices = ListClockChoices(working, filter);
        CHECK(choices.at(0).Template == first);
        CHECK(std::ssize(choices) == count);
    }
}

TEST_CASE("a typed schedule is read, and shown again as it was typed")
{
    const TScheduleText night{"22:5", " 7:00", "02:00", 45, "1000000", 0b110'0000};
    const auto schedule = ParseSchedule(night, TClockInstance{Income}, "pay");
    // The shift crosses midnight: 22:05 to 02:00 is 235 minutes, and after 45 minutes of rest
    // 02:45 to 07:00 is 255. The pay is stored in hundredths, so 1000000 becomes 100'000'000.
    CHECK(schedule == TWorkSchedule{22 * 60 + 5, 7 * 60, 235, 255, 0b110'0000, 100'000'000});
    const auto shown = FormatSchedule(schedule);
    // The schedule stores no lunch time and no rest; both are worked out again. 1325 + 235 is
    // 1560, which is 02:00 on the next day, and the 535 minutes of the shift less 235 and 255
    // leave 45.
    CHECK(std::tie(shown.Start, shown.LunchStart, shown.RestMinutes) == std::tuple{"22:05", "02:00", 45});

    // Two hours could not hold the stored morning and afternoon, which this template does not use.
    const TClockInstance countdown{WorkCountdown};
    // The question marks stand in fields that this template does not use, so they must not be
    // parsed at all.
    const auto brief = ParseSchedule({"9:00", "11:00", "?", 0, "?", 1}, countdown, "pay");
    CHECK(brief.EndMinute == 11 * 60);
    CHECK(brief.MorningMinutes == countdown.Schedule.MorningMinutes);
}

TEST_CASE("a schedule that makes no sense is refused with its reason")
{
    // Puts one bad value into a schedule that is otherwise valid, so the reason can only come from
    // that field. With no refusal it returns an empty string, which matches none of the expected
    // texts.
    const auto refusal = [](auto TScheduleText::*field, auto value) -> std::string {
        TScheduleText text{"09:00", "18:00", "12:00", 60, "300", 1};
        text.*field = value;
        try {
            ParseSchedule(text, TClockInstance{WorkAndIncome}, "pay");
        } catch (const EUserError& error) {
            return error.what();
        }
        return {};
    };
    for (const auto* time : {"24:00", "12:60", "-1:00", "9", "9:", "9:00:00", ""}) {
        CAPTURE(time);
        CHECK(refusal(&TScheduleText::LunchStart, time) == "时间格式应为 09:00");
    }
    for (const auto* pay : {"1000000.5", "-1", "nan", "inf", "1e999", "12元", ""}) {
        CAPTURE(pay);
        // The text is the one handed to ParseSchedule as its last argument, which serves as the
        // error message for the pay. 1000000 itself is accepted, as the night shift shows.
        CHECK(refusal(&TScheduleText::Pay, pay) == "pay");
    }
    // From 12:00 to 18:00 there are 360 minutes, so a rest of 361 leaves an afternoon of minus
    // one.
    CHECK(refusal(&TScheduleText::RestMinutes, 361) == "上午和下午的工作时长合计必须大于 0。");
    CHECK(refusal(&TScheduleText::WorkDaysMask, 0) == "请至少选择一个工作日。");
}

TEST_CASE("a layout session commits its own changes and removals, and never adds a clock")
{
    TClockCollection source;
    auto& moved = AddClock(source, Timer, "moved");
    AddClock(source, Digital, "removed here");
    AddClock(source, Digital, "removed there");
    TClockLayoutSession session{source};
    // The second of these is deleted from the source below. Unlike the page's working copy, a
    // session does not bring a changed clock back.
    session.FindById("moved")->X = session.FindById("removed there")->X = 300;
    session.Remove(*session.FindById("removed here"));
    moved.Theme = TClockTheme::Dark;
    moved.ToggleRunning();
    source.Remove(*source.Find("removed there"));
    AddClock(source, Digital, "later");
    // Still the default position: the session edits copies, and the source sees nothing before
    // Commit.
    CHECK(moved.X == 80);

    session.Commit();
    CHECK(std::tie(moved.X, moved.Theme, moved.Running) == std::tuple{300, TClockTheme::Dark, true});
    CHECK(IdsOf(source) == std::vector<std::string>{"moved", "later"});
}

TEST_CASE("a handle resizes a clock about the opposite point, within the limits and the work area")
{
    // A handle is a direction for each axis: -1 is the left or top side, 1 the right or bottom,
    // and 0 leaves that axis centred.
    struct TCase {
        TResizeHandle Handle;
        TPoint Start, Dragged;
        int Dpi;
        TPoint Position;
        int Scale;
    };
    // At 100 percent and 96 DPI the clock is 125 by 70. In the first row 125 more pixels double
    // the width, and the axis that grows more decides. The third row has only 200 pixels up to the
    // work area's edge, hence 160 percent. In the fourth the height grows by half; 188 by 105 is
    // taken back from the fixed corner {425, 370}, which gives {237, 265}.
    for (const auto& row : {TCase{{1, 1}, {300, 300}, {125, 0}, 96, {300, 300}, 200},
                            {{1, 1}, {300, 300}, {900, 900}, 96, {300, 300}, 200},
                            {{1, 1}, {800, 300}, {125, 0}, 96, {800, 300}, 160},
                            {{-1, -1}, {300, 300}, {10, -35}, 96, {237, 265}, 150},
                            {{-1, 0}, {300, 300}, {120, 50}, 96, {350, 314}, 60},
                            {{0, 1}, {10, 300}, {0, 70}, 96, {0, 300}, 115},
                            {{1, 0}, {300, 300}, {94, 0}, 144, {300, 273}, 150}}) {
        const TMonitor monitor{.Bounds = Box(0, 0, 1000, 800), .WorkArea = Box(0, 0, 1000, 760), .Dpi = row.Dpi};
        CAPTURE(row.Dragged);
        // The fifth row would leave a width of 5, so the lower limit of 60 percent holds: 75 by
        // 42, centred on y 335. In the sixth the centre stays at x 72, and the left edge allows a
        // width of 144, which is 115 percent. At 144 DPI the last row starts 188 wide, and 94 more
        // make 150 percent.
        const auto result = ResizeGeometry({row.Start, 100}, Digital, row.Handle, row.Dragged, monitor);
        CHECK(result.Position == row.Position);
        CHECK(result.Scale == row.Scale);
    }
}
