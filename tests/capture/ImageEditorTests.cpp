/*
 * Tests the image editor without a window: strokes, text, transforms, viewport changes and
 * history. Stroke plays a whole gesture and checks on the way that the reported rectangles cover
 * what changed, since a caller that repaints just those would otherwise show stale pixels.
 * KnownPicture gives neighbouring pixels different colours, so a pixel restored or sampled from
 * the wrong place is noticed. Results are read from the editor's image, in image coordinates.
 */
#include "Pictures.h"

#include "capture/ImageEditor.h"

namespace {

constexpr TRect Area = Box(0, 0, 200, 120);
constexpr TColor Ink = Rgb(0xFF4D28);

void Stroke(TImageEditor& editor, TAnnotationTool tool, const std::vector<TPoint>& points)
{
    editor.BeginStroke(tool, points.front());
    for (const TPoint point : points) {
        // The editor changes its image in place, so the state before each step has to be cloned.
        const TBitmap before = editor.Image().Clone();
        const TRect reported = editor.MoveStroke(point);
        // A union that does not grow the reported box proves that the changes lie inside it.
        CHECK(reported.Union(Difference(before, editor.Image())) == reported);
    }
    const TBitmap before = editor.Image().Clone();
    const TRect reported = editor.EndStroke();
    CHECK(reported.Union(Difference(before, editor.Image())) == reported);
}

} // namespace

TEST_CASE("a shape is drawn from the press to the release, and its preview leaves nothing behind")
{
    const struct {
        TAnnotationTool Tool;
        std::vector<TPoint> Inked, Untouched;
    } cases[] = {{atRectangle, {{20, 20}, {70, 20}, {119, 50}}, {{70, 50}}},
                 {atEllipse, {{70, 20}, {20, 50}}, {{21, 21}, {70, 50}}},
                 {atArrow, {{70, 50}, {120, 80}, {104, 80}, {112, 66}}, {{70, 20}, {97, 80}}},
                 {atMosaic, {}, {{19, 19}, {120, 80}}}};
    const TBitmap original = KnownPicture(Area);
    for (const auto& row : cases) {
        CAPTURE(row.Tool);
        // Both strokes share press and release. The second wanders on the way, to the picture's
        // corner and back past its start, and any trace of an earlier preview would make the two
        // images differ.
        TImageEditor direct{original.Clone()}, wandering{original.Clone()};
        Stroke(direct, row.Tool, {{20, 20}, {120, 80}});
        Stroke(wandering, row.Tool, {{20, 20}, {199, 119}, {0, 100}, {22, 5}, {120, 80}});
        CHECK(Difference(direct.Image(), wandering.Image()) == TRect{});
        for (const TPoint point : row.Inked)
            CHECK(direct.Image().ColorAt(point) == Ink);
        for (const TPoint point : row.Untouched)
            CHECK(direct.Image().ColorAt(point) == original.ColorAt(point));
    }
}

TEST_CASE("mosaic blocks take the colour of their centre and are cut at the rectangle")
{
    const TBitmap original = KnownPicture(Area);
    TImageEditor editor{original.Clone()};
    // Drawn from the lower right to the upper left, so the corners have to be put in order.
    Stroke(editor, atMosaic, {{40, 25}, {10, 10}});
    CHECK(Difference(editor.Image(), original) == TRect{10, 10, 40, 25});
    // Blocks are 12 pixels wide, counted from the rectangle's corner: the first spans 10 to 21 and
    // samples 15, the next starts at 22 and samples 27. Cut blocks use the centre of what is left:
    // 34 to 39 samples 36, and rows 22 to 24 sample 23.
    CHECK(editor.Image().ColorAt({21, 21}) == original.ColorAt({15, 15}));
    CHECK(editor.Image().ColorAt({22, 10}) == original.ColorAt({27, 15}));
    CHECK(editor.Image().ColorAt({39, 24}) == original.ColorAt({36, 23}));
}

TEST_CASE("a pen click leaves a dot, and the eraser brings back squares of the original")
{
    const TBitmap original = KnownPicture(Area);
    TImageEditor editor{original.Clone()};
    Stroke(editor, atPen, {{5, 5}});
    CHECK(editor.Image().ColorAt({5, 5}) == Ink);

    // Wide enough to cover the whole picture with ink, so that whatever the eraser restores stands
    // out.
    editor.Width = 400;
    Stroke(editor, atPen, {{90, 60}, {110, 60}});
    const TBitmap covered = editor.Image().Clone();
    editor.Width = 3;
    Stroke(editor, atEraser, {{50, 50}, {90, 50}});
    // At width 3 the eraser is a square of 19 pixels, 9 to each side of the point: x runs from 50
    // - 9 to 90 + 9.
    const TRect erased = Box(41, 41, 59, 19);
    CHECK(Difference(editor.Image(), covered) == erased);
    CHECK(Difference(editor.Image().Crop(erased), original.Crop(erased)) == TRect{});
}

TEST_CASE("the highlighter is translucent, and no darker where it crosses itself")
{
    TImageEditor editor{TBitmap{Area.Size()}};
    editor.Color = Rgb(0xFF9900);
    Stroke(editor, atHighlighter, {{0, 60}, {150, 60}, {100, 10}, {100, 119}});
    // A third of each channel over black: 0xFF gives 0x55 and 0x99 gives 0x33. The stroke crosses
    // itself at 100, 60, where a second layer would be brighter.
    for (const TPoint point : {TPoint{30, 60}, {30, 66}, {100, 60}, {150, 60}, {100, 119}})
        CHECK(editor.Image().ColorAt(point) == Rgb(0x553300));
    CHECK(editor.Image().ColorAt({30, 69}) == Black);
}

TEST_CASE("text is drawn from its point on, and blanks are no change")
{
    TImageEditor editor{KnownPicture(Area)};
    editor.DrawTextAt({30, 40}, " \t ");
    CHECK_FALSE(editor.CanUndo());
    editor.DrawTextAt({30, 40}, "标注");
    const TRect drawn = Difference(editor.Image(), KnownPicture(Area));
    CHECK(drawn.Width() > 30);
    CHECK(drawn.Intersection(Box(30, 40, 42, 32)) == drawn);
}

TEST_CASE("transforms move the pixels, also those that the eraser brings back")
{
    const TBitmap original = KnownPicture(Area);
    // In a picture of 200 by 120, a clockwise turn takes x, y to 119 - y, x. The mirrors give 199
    // - 10 = 189 and 119 - 20 = 99.
    const std::pair<TImageTransform, TPoint> cases[] = {{TImageTransform::RotateClockwise, {99, 10}},
                                                        {TImageTransform::MirrorLeftRight, {189, 20}},
                                                        {TImageTransform::MirrorTopBottom, {10, 99}}};
    for (const auto& [transform, moved] : cases) {
        TImageEditor editor{original.Clone(), {-5, 7}};
        Stroke(editor, atPen, {{10, 20}});
        editor.ApplyTransform(transform);
        CHECK(editor.Viewport() == Box({-5, 7}, editor.Image().Size()));
        CHECK(editor.Image().ColorAt(moved) == Ink);
        // The eraser reads from the kept original, which therefore has to be transformed along
        // with the image.
        Stroke(editor, atEraser, {moved});
        CHECK(editor.Image().ColorAt(moved) == original.ColorAt({10, 20}));
    }
    TImageEditor editor{original.Clone()};
    Stroke(editor, atPen, {{10, 20}});
    editor.ApplyTransform(TImageTransform::Grey);
    // 126 is a weighted grey; the plain mean of 255, 77 and 40 would be 124.
    CHECK(editor.Image().ColorAt({10, 20}) == Rgb(0x7E7E7E));
}

TEST_CASE("a new viewport keeps annotations where they are on the screen")
{
    const TRect first = Area.Offset({-300, -50}), second = Box(-250, -80, 300, 100);
    TImageEditor editor{KnownPicture(first), first.TopLeft()};
    Stroke(editor, atPen, {{100, 20}});
    // A picture of 200 by 120 does not match the viewport of 300 by 100. The refusal leaves the
    // editor usable.
    CHECK_THROWS_WITH(editor.ChangeViewport(KnownPicture(first), second), "Invalid screenshot viewport");
    editor.ChangeViewport(KnownPicture(second), second);
    // The dot is at -300 + 100, -50 + 20 on the screen, which is 50, 50 in the new viewport.
    CHECK(editor.Image().ColorAt({50, 50}) == Ink);
    Stroke(editor, atEraser, {{50, 50}});
    CHECK(Difference(editor.Image(), KnownPicture(second)) == TRect{});
    // Takes back the eraser, then the viewport, which is a history step of its own.
    editor.Undo();
    editor.Undo();
    CHECK(editor.Viewport() == first);
    CHECK(editor.Image().ColorAt({100, 20}) == Ink);
}

TEST_CASE("undo and redo, also in the middle of a stroke")
{
    TImageEditor editor{KnownPicture(Area)};
    editor.BeginStroke(atPen, {10, 10});
    editor.MoveStroke({50, 10});
    editor.Undo();
    // The undo has ended the stroke, so this move draws nothing.
    editor.MoveStroke({50, 50});
    CHECK(Difference(editor.Image(), KnownPicture(Area)) == TRect{});
    editor.Redo();
    CHECK(editor.Image().ColorAt({30, 10}) == Ink);
    editor.Undo();
    // The undo before has left something to redo, which a new image must discard.
    editor.ReplaceImage(TBitmap{3, 4});
    CHECK_FALSE(editor.CanRedo());
}

TEST_CASE("the history is shorter for larger pictures")
{
    for (const auto& [size, kept] : {std::pair{TSize{20, 20}, 20}, {{2560, 1440}, 3}, {{3840, 2160}, 1}}) {
        TImageEditor editor{TBitmap{size}};
        // Makes one change more than may be kept, so the oldest step has to go. The press alone
        // already counts as a step.
        for (int change = 0; change <= kept; ++change)
            editor.BeginStroke(atPen, {});
        int steps = 0;
        for (; editor.CanUndo(); ++steps)
            editor.Undo();
        CHECK(steps == kept);
    }
}
