/*
 * Checks the artwork of the capture tools by what comes out of it. Icons and overlay shapes are
 * drawn on a small black bitmap through Drawn, and the box of the changed pixels is compared with
 * a wanted one, through CheckNear where soft edges blur it. The other cases look at path bounds,
 * single pixels, sums over a picture or a cursor's hot spot.
 */
#include "Pictures.h"

#include "capture/AnnotationCursor.h"
#include "capture/CaptureIconButton.h"
#include "capture/FrozenScreen.h"
#include "capture/IconPath.h"
#include "capture/ImageShadow.h"
#include "capture/SmoothDrawing.h"

#include <numbers>

namespace {

// The box of what is drawn on black.
TRect Drawn(const std::function<void(TCanvas&)>& draw)
{
    TBitmap picture{64, 64};
    TCanvas canvas{picture};
    draw(canvas);
    // The comparison is with a fresh black bitmap, so black strokes do not count as drawn.
    return Difference(picture, TBitmap{picture.Size()});
}

void CheckNear(const TRect& actual, const TRect& wanted, int tolerance)
{
    CAPTURE(actual);
    // The two sides are equal only if the actual box contains the shrunken wanted box and lies
    // inside the grown one. With a wanted left edge of 14 and a tolerance of 1, 13 to 15 pass.
    CHECK(actual.Union(wanted.Inflated(-tolerance)) == actual.Intersection(wanted.Inflated(tolerance)));
}

} // namespace

TEST_CASE("icon paths: relative and repeated commands, arcs, and malformed texts")
{
    // GDI+ must be running before the first GraphicsPath is made.
    StartGdiPlus();
    // In the second text, the pairs after m are relative lines: 20,20 goes to 21,4 and 16,6, z
    // returns to 20,20, and l ends at 29,29. The arc with radius 1 cannot span 16 units, so its
    // radius grows to 8. The last curve peaks at 5 + 0.75 * 8 = 11.
    const std::pair<const char*, TRect> cases[] = {
        {"M4 4h16v16H4z", {4, 4, 20, 20}},          {"m20,20 1-16-5.0+2zl9 9", {16, 4, 29, 29}},
        {"M20 12a8 8 0 0 1-16 0", {4, 12, 20, 20}}, {"M20 12a1 1 0 0 0-16 0", {4, 4, 20, 12}},
        {"M10 0A10 10 0 1 1 0 10", {0, 0, 20, 20}}, {"M5 5c0 8 10 8 10 0", {5, 5, 15, 11}}};
    for (const auto& [text, wanted] : cases) {
        CAPTURE(text);
        Gdiplus::GraphicsPath path;
        ParseIconPath(text, path);
        // Bounds of an unflattened curve may take in its control points; short lines give the box
        // of the curve itself.
        path.Flatten(nullptr, 0.01f);
        Gdiplus::RectF box;
        path.GetBounds(&box);
        CHECK(TRect{Round(box.X), Round(box.Y), Round(box.GetRight()), Round(box.GetBottom())} == wanted);
    }
    Gdiplus::GraphicsPath path;
    // Each of these lacks a number: a second coordinate, the digits around a dot, or the partner
    // of the 4 left over after 1.2 and .3.
    for (const char* text : {"M4", "M. 4", "M1.2.3 4"})
        CHECK_THROWS_WITH(ParseIconPath(text, path), "Invalid recording SVG path");
    // A number with no command before it, a command that is not supported, and a number after z,
    // which takes none.
    for (const char* text : {"4 4", "M4 4Q1 1", "M4 4h2z5"})
        CHECK_THROWS_WITH(ParseIconPath(text, path), "Unknown recording SVG command");
}

TEST_CASE("every icon stays in its rectangle, and only the known gaps of the vector set are empty")
{
    // The margin of 8 pixels inside the 64 pixel picture lets an icon that leaves its rectangle
    // show up.
    constexpr TRect Place = Box(8, 8, 48, 48);
    const std::set withoutVector{0, 6, 10, 11, 12, 14, 15, 16, 23};
    for (int id = 0; id <= static_cast<int>(TCaptureIconId::Cursor); ++id) {
        CAPTURE(id);
        const TRect vector = Drawn([&](TCanvas& to) { DrawCaptureIcon(to, Place, TCaptureIconId{id}, White); });
        const TRect pixel = Drawn([&](TCanvas& to) { DrawPinToolIcon(to, Place, TCaptureIconId{id}, White, Black); });
        CHECK(vector.IsEmpty() == withoutVector.contains(id));
        CHECK_FALSE(pixel.IsEmpty());
        CHECK(Place.Union(vector).Union(pixel) == Place);
        if (TCaptureIconId{id} == TCaptureIconId::Rectangle)
            CheckNear(vector, {14, 14, 50, 50}, 1);
    }
}

TEST_CASE("overlay shapes run through all points or between the outer two")
{
    // The middle point hangs low. The pen passes through it, so its box reaches 55 plus half the
    // width of 4; line and arrow ignore it and stay around y = 30.
    const TPoint points[] = {{10, 30}, {30, 55}, {50, 30}};
    const auto drawn = [&](TOverlayShape kind, size_t count) {
        return Drawn([&](TCanvas& canvas) { DrawOverlayShape(canvas.Dc(), kind, 4, {points, count}); });
    };
    CheckNear(drawn(TOverlayShape::Pen, 3), {8, 28, 52, 57}, 2);
    CheckNear(drawn(TOverlayShape::Line, 3), {8, 28, 52, 32}, 1);
    CheckNear(drawn(TOverlayShape::Arrow, 3), {8, 22, 52, 38}, 2);
    CheckNear(drawn(TOverlayShape::Ellipse, 2), {8, 28, 32, 57}, 2);
    CHECK(drawn(TOverlayShape::Pen, 1).IsEmpty());
    CHECK(drawn(TOverlayShape::Text, 3).IsEmpty());
}

TEST_CASE("a smooth disc is round on every side, with soft edges")
{
    for (const int side : {16, 28, 32}) {
        CAPTURE(side);
        TBitmap picture{side + 4, side + 4};
        TCanvas canvas{picture};
        canvas.FillRect(picture.Bounds(), Black);
        FillSmoothEllipse(canvas, Box(2, 2, side, side), White);
        const auto level = [&](int x, int y) { return static_cast<int>(ColorAt(picture, x, y) & 0xFF); };
        double covered = 0;
        int soft = 0, lopsided = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                covered += level(x, y) / 255.0;
                soft += level(x, y) > 0 && level(x, y) < 255;
                // Symmetry from left to right and across the diagonal together imply symmetry from
                // top to bottom.
                const int mirrored = picture.Width() - 1 - x;
                lopsided = std::max(
                    {lopsided, std::abs(level(x, y) - level(mirrored, y)), std::abs(level(x, y) - level(y, x))});
            }
        }
        CHECK(lopsided <= 2);
        // The grey levels add up to the disc's area: for side 16 about 201 pixels, give or take 8.
        CHECK(std::abs(covered - std::numbers::pi * side * side / 4) < side / 2.0);
        CHECK(soft >= side); // A polygon of whole pixels has none.
    }
}

TEST_CASE("a close button is red only under the mouse, and a button that is down is blue")
{
    TForm form;
    form.SetClientSize({100, 40});
    auto& button = form.Add<TCaptureIconButton>(Box(10, 5, 26, 26), TCaptureIconId::Close);
    button.ToolbarStyle = true;
    // Reads a pixel two inside the button's left edge, half way down.
    const auto body = [&] { return ColorAt(PictureOf(form), 12, 18); };
    CHECK(body() == CaptureLook::Toolbar);
    button.SetDown(true);
    CHECK(body() == Rgb(0x477CBA));
    SendMouse(button, WM_MOUSEMOVE, {5, 5});
    CHECK(body() == Rgb(0xC43C45));
}

TEST_CASE("dimming keeps 140/255 of every channel")
{
    TBitmap levels{256, 1};
    for (TPixel level = 0; level < 256; ++level)
        levels.Pixels()[level] = level << 16 | (255 - level) << 8 | level;
    const TBitmap dimmed = MakeDimmedCopy(levels);
    for (int level = 0; level < 256; ++level) {
        const int kept = Round(level * 140 / 255.0);
        REQUIRE(dimmed.ColorAt({level, 0}) == RGB(kept, Round((255 - level) * 140 / 255.0), kept));
    }
}

TEST_CASE("the shadow fades outwards from a bluish rim, and leaves the image clear")
{
    const TBitmap shadow = MakeShadowBitmap({100, 50});
    REQUIRE(shadow.Size() == TSize{124, 74});
    // The margin is 12 on each side, so the image covers 12 to 111 by 12 to 61. The first two
    // points are its outermost pixels; 11, 112 and 62 lie just outside, on the rim.
    const std::pair<TPoint, TPixel> cases[] = {{{12, 12}, 0},           {{111, 61}, 0},         {{11, 30}, 0x5C293946},
                                               {{112, 30}, 0x5C293946}, {{50, 62}, 0x5C293946}, {{11, 11}, 0x56000000},
                                               {{50, 6}, 0x1C000000},   {{123, 30}, 0}};
    for (const auto& [point, pixel] : cases) {
        CAPTURE(point);
        CHECK(shadow.Pixels()[point.Y * shadow.Width() + point.X] == pixel);
    }
}

TEST_CASE("the pen cursor grows with the DPI up to a limit, with its hot spot at the tip")
{
    for (const auto& [dpi, tip] : {std::pair{72, TPoint{3, 29}}, {144, {5, 44}}, {288, {9, 87}}}) {
        ICONINFO info;
        REQUIRE(GetIconInfo(GetAnnotationCursor(dpi), &info));
        // GetIconInfo hands out copies of both bitmaps, which the caller has to delete.
        const TUniqueGdi<HBITMAP> mask{info.hbmMask}, colour{info.hbmColor};
        CHECK(TPoint(info.xHotspot, info.yHotspot) == tip);
    }
    // The same handle comes back, so cursors are shared between callers, who must not destroy
    // them.
    CHECK(GetAnnotationCursor(480) == GetAnnotationCursor(288));
}
