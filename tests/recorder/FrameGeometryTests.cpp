/*
 * Checks the placing of the recording frame, its toolbar, drawing tools and menu, mostly as plain
 * calculations from rectangles to rectangles, and last the loading of stored settings. Braces give
 * a rectangle as left, top, right and bottom, while Box takes left, top, width and height. Mixing
 * up the two is the easiest way to get an expected value wrong.
 */
#include "TestSupport.h"
#include "platform/Screen.h"
#include "recorder/FrameGeometry.h"
#include "recorder/FrameSettings.h"

namespace {

// A second monitor to the left of the primary one.
constexpr TRect Screen{-1280, 0, 1920, 1080};

} // namespace

TEST_CASE("dragging a frame moves the edges of its zone, within the screen and above the minimum size")
{
    // The right and bottom edges are at 740 and 460. The frame window reaches 2 pixels further on
    // each side, which gives 644 x 364.
    constexpr TRect Start = Box(100, 100, 640, 360);
    // A press near a corner moves two edges: {1, 15} still takes the top left corner, while {16,
    // 1} takes only the top edge. Dragged too far inwards, an edge stops at the minimum size of
    // 316 x 126, so the left one ends at 740 - 316 = 424 and the top one at 460 - 126 = 334.
    // Dragged outwards it stops at the screen, whose left edge is -1280.
    const struct {
        TPoint Press; // In the frame window of 644 x 364.
        TPoint Distance;
        TRect Expected;
    } cases[] = {
        {{1, 15}, {10, 20}, {110, 120, 740, 460}},          {{1, 1}, {5000, 5000}, {424, 334, 740, 460}},
        {{0, 0}, {-5000, -5000}, {-1280, 0, 740, 460}},     {{630, 0}, {10, 20}, {100, 120, 750, 460}},
        {{643, 350}, {5000, 5000}, {100, 100, 1920, 1080}}, {{643, 363}, {-5000, -5000}, {100, 100, 416, 226}},
        {{5, 363}, {10, 20}, {110, 100, 740, 480}},         {{16, 1}, {10, 20}, {100, 120, 740, 460}},
        {{643, 100}, {10, 20}, {100, 100, 750, 460}},       {{300, 363}, {10, 20}, {100, 100, 740, 480}},
        {{1, 100}, {10, 20}, {110, 100, 740, 460}},         {{642, 100}, {5000, -5000}, {1280, 0, 1920, 360}},
    };
    for (const auto& [press, distance, expected] : cases) {
        CAPTURE(press);
        // The zone comes from the press point alone, and the distance is applied to the starting
        // rectangle, not to one already moved.
        CHECK(ResizeRectByHandle(Start, Screen, DragZoneAt(press, {644, 364}), distance) == expected);
    }
}

TEST_CASE("a locked ratio rounds halves to even, and an absurd one still gives a region on the screen")
{
    CHECK(WithRatio(Box(5, 5, 1280, 300), 16.0 / 9) == Box(5, 5, 1280, 720));
    // 1000 * 9 / 16 is 562.5, which goes to the even 562; rounding halves up would give 563.
    CHECK(WithRatio(Box(5, 5, 1000, 300), 16.0 / 9).Height() == 562);
    // 640 / 1e-300 is far beyond an int, so the height has to be limited before it is converted.
    // The region then fills the screen from top to bottom, and its top moves from 500 to 0. With
    // 1e300 the height would vanish and is raised to 126.
    CHECK(FitRegion(WithRatio(Box(5, 500, 640, 360), 1e-300), Screen) == Box(5, 0, 640, 1080));
    CHECK(FitRegion(WithRatio(Box(5, 500, 640, 360), 1e300), Screen) == Box(5, 500, 640, 126));
}

TEST_CASE("a typed size is read leniently, but must be two integers of at least the minimum")
{
    CHECK(ParseRegionSize(" 1280 X 720 ") == TSize{1280, 720});
    CHECK(ParseRegionSize("316×126") == TSize{316, 126});
    // 500 plus the largest int doesn't fit into an int, and still the result must be the whole
    // screen.
    CHECK(FitRegion(Box({500, 500}, *ParseRegionSize("2147483647x2147483647")), Screen) == Screen);
    // 300x200 fails by its width and 640x125 by a single pixel of height; the last text has a
    // number too large for an int.
    for (const auto* text : {"", "640", "300x200", "640x125", "640x", "640x360x2", "640.5x360", "99999999999x360"}) {
        CAPTURE(text);
        CHECK_FALSE(ParseRegionSize(text));
    }
}

TEST_CASE("the toolbar docks above, below or inside the region, and stays in the work area")
{
    constexpr TRect WorkArea{0, 0, 1920, 1040};
    // The toolbar is as wide as the frame window, 640 + 4, and 30 high at 96 dpi, so it starts at
    // 100 - 30 = 70. At 144 dpi it is 45 high. A region at 29 leaves no room above, so the toolbar
    // goes below, at 29 + 360 + 2 = 391. The frame of a 316 wide region is narrower than the 390
    // needed, so the toolbar keeps its 390 and is pushed left to 1920 - 390 = 1530.
    CHECK(ToolbarBounds(Box(100, 100, 640, 360), WorkArea, 390, 96) == Box(98, 70, 644, 30));
    CHECK(ToolbarBounds(Box(100, 100, 640, 360), WorkArea, 390, 144) == Box(98, 56, 644, 45));
    CHECK(ToolbarBounds(Box(100, 29, 640, 360), WorkArea, 390, 96) == Box(98, 391, 644, 30));
    CHECK(ToolbarBounds(Box(0, 0, 1920, 1080), WorkArea, 390, 96) == Box(0, 2, 1920, 30));
    CHECK(ToolbarBounds(Box(1604, 100, 316, 126), WorkArea, 390, 96) == Box(1530, 70, 390, 30));
    // The grip would be centred on the corner at {1920, 500}, but is pushed left to stay on the
    // screen.
    CHECK(GripBounds(Box(0, 0, 1920, 500), Screen, 96) == Box(1910, 495, 10, 10));
}

TEST_CASE("the drawing tools sit level with the toolbar, beside the region and clear of the toolbar")
{
    constexpr TRect WorkArea{0, 0, 1920, 1040};
    struct TCase {
        TRect Region;
        int ToolbarWidth, Dpi;
        TRect Tools;
    };
    for (const auto& [region, toolbarWidth, dpi, tools] : {
             // The toolbar is no wider than the frame: just right of the region.
             TCase{Box(100, 100, 640, 360), 390, 96, Box(745, 70, 66, 319)},
             // At 200 % the toolbar reaches past the region's right edge, and the tools go beyond it.
             TCase{Box(300, 120, 720, 480), 780, 192, Box(1088, 62, 132, 638)},
             // No room on the right; the toolbar, kept on the screen, reaches past the region's left edge.
             TCase{Box(1300, 300, 600, 400), 780, 192, Box(998, 242, 132, 638)},
             // No room on either side: over the region, below the toolbar.
             TCase{Box(0, 0, 1920, 1040), 390, 96, Box(0, 37, 66, 319)},
         }) {
        CAPTURE(region);
        const TRect toolbar = ToolbarBounds(region, WorkArea, toolbarWidth, dpi);
        // The gap is 5 pixels at 96 dpi and 10 at 192. The first tools start at 740 + 5 = 745. In
        // the third case the toolbar starts at 1920 - 780 = 1140, so the tools, 132 wide, start at
        // 1140 - 10 - 132 = 998.
        const TRect placed = DrawToolsBounds(region, toolbar, WorkArea, tools.Size(), ScaleForDpi(5, dpi));
        CHECK(placed == tools);
        CHECK(placed.Intersection(toolbar).IsEmpty());
    }
}

TEST_CASE("a frame menu opens where it asks, else beside its toolbar where there is room, and never over it")
{
    constexpr TRect WorkArea{0, 0, 1920, 984};
    constexpr TSize Menu{600, 862};
    // Above a toolbar at 900 the menu starts at 900 - 862 = 38. Beside one it is lifted to 984 -
    // 862 = 122, where it just fits. If neither side has room, it is cut to the larger space:
    // below a toolbar ending at 460 there are 984 - 460 = 524 pixels, above it only 400.
    const struct {
        TPoint At;
        TRect Toolbar, Expected;
    } cases[] = {
        {{310, 60}, {300, 0, 1020, 60}, Box(310, 60, 600, 862)},        // below the button
        {{310, 960}, {300, 900, 1020, 960}, Box(310, 38, 600, 862)},    // above
        {{1500, 960}, {300, 900, 1600, 960}, Box(1320, 38, 600, 862)},  // above, and inside the work area
        {{310, 460}, {300, 400, 1020, 460}, Box(1020, 122, 600, 862)},  // right of the toolbar
        {{1010, 460}, {1000, 400, 1900, 460}, Box(400, 122, 600, 862)}, // left of it
        {{10, 460}, {0, 400, 1920, 460}, Box(10, 460, 600, 524)},       // the larger room, where it scrolls
        {{10, 660}, {0, 600, 1920, 660}, Box(10, 0, 600, 600)},         // the same, above
        {{600, 700}, {300, 60, 1020, 120}, Box(600, 122, 600, 862)},    // a click on the region, lifted into view
        {{500, 90}, {300, 60, 1020, 120}, Box(500, 120, 600, 862)},     // a click on the toolbar
        {{500, 90}, {}, Box(500, 90, 600, 862)},                        // no toolbar to keep clear of
    };
    for (const auto& [at, toolbar, expected] : cases) {
        CAPTURE(at);
        CAPTURE(toolbar);
        const TRect placed = FrameMenuBounds(at, Menu, toolbar, WorkArea);
        CHECK(placed == expected);
        // An empty toolbar rectangle passes here too, as nothing can intersect it.
        CHECK(placed.Intersection(toolbar).IsEmpty());
    }
    // A menu taller than the work area is cut to its height even without a toolbar.
    CHECK(FrameMenuBounds({0, 0}, {600, 2000}, {}, WorkArea) == Box(0, 0, 600, 984));
}

TEST_CASE("stored frame settings are clamped, and an unusable region gives the default one")
{
    PutConfig(R"({"schemaVersion": 1,
        "recording-frame": {"opacity": 3, "delay": 99, "left": 10, "top": 10, "width": 200, "height": 100},
        "live-frame": {"opacity": 900, "delay": -1, "left": 2000000000, "top": -50, "width": 2000000000, "height": 400}})");
    const TRect workArea = GetWorkAreaAtPoint({});
    const auto recording = LoadFrameSettings(TFrameKind::Recording), live = LoadFrameSettings(TFrameKind::Live);
    // Opacity is held between 10 and 100 and delay between 0 and 10, so 3 and 99 both become 10.
    CHECK(std::tuple{recording.Opacity, recording.Delay, live.Opacity, live.Delay} == std::tuple{10, 10, 100, 0});
    // The stored 200 x 100 is below the minimum size, so its position is dropped as well.
    CHECK(LoadFrameRect(TFrameKind::Recording) == CenteredIn(workArea, {640, 360}));
    // Left plus width is 4,000,000,000 here, more than an int holds. The expected box starts at 0,
    // 0, so the test needs a work area that begins there.
    CHECK(LoadFrameRect(TFrameKind::Live) == Box(0, 0, workArea.Width(), 400));
}
