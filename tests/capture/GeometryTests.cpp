/*
 * Checks the pure geometry of the capture windows: grips, drags, and the places of badge, tool
 * bar, tool window and inspector. Each case feeds rectangles to one placement function and
 * compares exact pixels. The shared Screen has negative coordinates, so code that takes zero for
 * the monitor's corner fails here. Right and bottom edges are exclusive throughout, which explains
 * many results that seem one off.
 */
#include "TestSupport.h"

#include "capture/ColourInspector.h"
#include "capture/PinToolWindow.h"
#include "capture/SelectionDrag.h"
#include "capture/ToolbarPlacement.h"

namespace {

// A monitor to the left of and above the primary one.
constexpr TRect Screen{-1920, -200, 0, 880};
// 200 by 100 pixels; its last pixel is at -801, -1.
constexpr TRect Selection{-1000, -100, -800, 0};

} // namespace

TEST_CASE("grips and edges are found within the tolerance, corners first")
{
    using enum TGrip;
    // Distance counts from the outermost pixels inside: -795 is 6 from -801 and still hits, -794
    // is 7 away and misses.
    const std::pair<TPoint, TGrip> cases[] = {
        {{-1006, -106}, TopLeft}, {{-1007, -100}, None},     {{-795, -94}, TopRight}, {{-794, -100}, None},
        {{-801, 5}, BottomRight}, {{-1000, -1}, BottomLeft}, {{-950, -106}, Top},     {{-950, 5}, Bottom},
        {{-994, -30}, Left},      {{-993, -30}, None},       {{-807, -30}, Right},    {{-1200, -100}, None}};
    for (const auto& [point, grip] : cases) {
        CAPTURE(point);
        CHECK(HitTestGrip(Selection, point, 6) == grip);
    }
    // All four corners are within reach here, and the top left one wins.
    CHECK(HitTestGrip(Box(0, 0, 4, 4), {2, 2}, 6) == TopLeft);
}

TEST_CASE("a dragged selection stays on the screen, keeps two pixels, and follows the zoom")
{
    using enum TGrip;
    const struct {
        TGrip Grip;
        int Zoom;
        TPoint By;
        TRect Selection, Window;
    } cases[] = {
        {None, 100, {30, -20}, {-970, -120, -770, -20}, Box(-970, -120, 200, 100)},
        {None, 100, {5000, -5000}, {-200, -200, 0, -100}, Box(-200, -200, 200, 100)},
        {None, 200, {10, 10}, {-995, -95, -795, 5}, Box(-990, -90, 400, 200)},
        {TopLeft, 100, {-5000, -5000}, {-1920, -200, -800, 0}, {-1920, -200, -800, 0}},
        {TopLeft, 100, {5000, 5000}, {-802, -2, -800, 0}, Box(-802, -2, 2, 2)},
        {BottomRight, 100, {5000, 5000}, {-1000, -100, 0, 880}, {-1000, -100, 0, 880}},
        {BottomRight, 25, {-5000, -5000}, Box(-1000, -100, 2, 2), Box(-1000, -100, 1, 1)},
        {Bottom, 50, {40, 10}, {-1000, -100, -800, 20}, Box(-1000, -100, 100, 60)},
    };
    for (const auto& row : cases) {
        CAPTURE(row.By);
        TSelectionDrag drag{row.Grip, {-900, -50}, Selection, Selection.TopLeft(), Screen, {row.Zoom}};
        CHECK(drag.MoveTo(drag.StartPoint + row.By));
        CHECK(drag.Selection == row.Selection);
        CHECK(drag.WindowRect() == row.Window);
    }
}

TEST_CASE("the size badge is above the selection, or inside it at the top of the screen, and never off the screen")
{
    // The gap of 8 pixels becomes 12 at 144 DPI.
    CHECK(SizeBadgeRect({Selection, {200, 100}, 144}, Screen).Bottom == Selection.Top - 12);
    // With 10 pixels left above the selection, the badge moves inside, 8 below its top edge: -190
    // + 8 = -182.
    CHECK(SizeBadgeRect({Box(-1000, -190, 200, 100), {200, 100}}, Screen).TopLeft() == TPoint{-1000, -182});
    CHECK(SizeBadgeRect({Box(-4, 0, 4, 100), {4, 100}}, Screen).Right == 0);
}

TEST_CASE("a tool bar goes below, above, right or left, or else where it covers least")
{
    // The bar is 400 by 100 with a gap of 8. An anchor ending at 800 would put it down to 908,
    // past 880, so it goes above at 700 - 8 - 100 = 592. In the last case no side has room, and at
    // the top it covers 50 rows of the anchor instead of 100.
    const std::pair<TRect, TPoint> cases[] = {
        {{-1000, 200, -800, 300}, {-1000, 308}},  {{-100, 200, 0, 300}, {-400, 308}},
        {{-1000, 700, -800, 800}, {-1000, 592}},  {{-1000, -200, -800, 880}, {-792, -200}},
        {{-1000, -200, -10, 880}, {-1408, -200}}, {Screen, {-1920, 780}},
        {{-1920, -150, 0, 880}, {-1920, -200}}};
    for (const auto& [anchor, corner] : cases) {
        CAPTURE(anchor);
        CHECK(PlaceToolbarNearRect(anchor, Screen, {400, 100}, 8) == Box(corner, {400, 100}));
    }
}

TEST_CASE("a window stays where it was wanted unless the tools are there; then it goes beside them, smaller if need be")
{
    constexpr TRect WorkArea{0, 0, 1920, 984};
    // These are {360, 52, 1560, 932} and {660, 272, 1260, 712}.
    const TRect centred = CenteredIn(WorkArea, {1200, 880}), small = CenteredIn(WorkArea, {600, 440});
    const struct {
        TRect Wanted, Tools, Expected;
    } cases[] = {
        {centred, {20, 20, 200, 40}, centred},
        {small, {700, 500, 1200, 600}, Box(660, 60, 600, 440)},                 // the nearest side with room
        {centred, {20, 128, 932, 352}, Box(932, 52, 988, 880)},                 // the widest room, right
        {centred, {504, 760, 1416, 984}, Box(360, 0, 1200, 760)},               // and above
        {Box(1500, 900, 600, 440), {0, 0, 100, 100}, Box(1320, 544, 600, 440)}, // moved into the work area
    };
    for (const auto& [wanted, tools, expected] : cases) {
        CAPTURE(tools);
        const TRect placed = PlaceClearOf(wanted, tools, WorkArea);
        CHECK(placed == expected);
        CHECK(placed.Intersection(tools).IsEmpty());
    }
    // A dialog that cannot be made smaller stays where it was rather than lose its buttons.
    CHECK(PlaceClearOf(centred, {20, 128, 932, 352}, WorkArea, centred.Size()) == centred);
    // The room to the right is exactly as wide as this minimum, so shrinking is allowed.
    CHECK(PlaceClearOf(centred, {20, 128, 932, 352}, WorkArea, {988, 600}) == Box(932, 52, 988, 880));
}

TEST_CASE("the tool window has its monitor's DPI unless it would not fit")
{
    CHECK(PlacePinToolWindow(Selection, {.WorkArea = Screen, .Dpi = 96}).Bounds == Box(-1000, 8, 456, 112));
    CHECK(PlacePinToolWindow(Selection, {.WorkArea = Screen, .Dpi = 192}).Bounds == Box(-1000, 16, 912, 224));
    // At 192 DPI the window would be 912 wide. 684 is 456 * 1.5, hence 144 DPI, while the gap of
    // 16 still follows the monitor.
    const auto narrow = PlacePinToolWindow(Box(0, 0, 50, 50), {.WorkArea = Box(0, 0, 684, 900), .Dpi = 192});
    CHECK(narrow.Dpi == 144);
    CHECK(narrow.Bounds == Box(0, 66, 684, 168));
}

TEST_CASE("the inspector's panel keeps near the pointer, on the monitor and off the selection")
{
    const auto place = [](TPoint point, TRect avoid) {
        return PlaceInspectorPanel(point, avoid, Screen, 96).TopLeft();
    };
    // At 96 DPI the panel is 194 by 250 and keeps 12 pixels from the pointer.
    CHECK(place({-900, 0}, {}) == TPoint{-888, 12});
    CHECK(place({-1, 879}, {}) == TPoint{-194, 630});
    // The plain offset would give x = -798, two pixels clear of the selection; the panel keeps 12
    // from it as well. The next case does the same downwards.
    CHECK(place({-810, -90}, Selection) == TPoint{-788, -78});
    CHECK(place({-950, -10}, Selection) == TPoint{-938, 12});
    // No room is left on the right, so it goes to the left: -500 - 12 - 194 = -706.
    CHECK(place({-10, 300}, {-500, -200, 0, 880}) == TPoint{-706, 312});
    // At 200 % the panel and its distance from the pointer are twice as large.
    CHECK(PlaceInspectorPanel({-900, 0}, {}, Screen, 192) == Box(-876, 24, 388, 500));
    CHECK(PlaceInspectorPanel({-1, 879}, {}, Screen, 192) == Box(-388, 380, 388, 500));
    CHECK(FormatScreenPoint({20, 300}, Screen.TopLeft()) == "(-1900, 100)");
}
