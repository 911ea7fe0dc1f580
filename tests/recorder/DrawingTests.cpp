/*
 * Checks the list of drawing commands and the raster that turns it into pixels. The reference is a
 * full replay of the list on a fresh raster; the faster path, which previews the newest command
 * over a kept picture, must give exactly the same pixels. The order on that path is Begin, any
 * number of MoveTo and Preview calls, Finish, then KeepPreview.
 */
#include "TestSupport.h"
#include "recorder/DrawingRaster.h"

#include <random>

namespace {

using enum TOverlayShape;

constexpr TSize CanvasSize{200, 120};
constexpr TColor Ink = Rgb(0x22C55E);

void Draw(TDrawing& drawing, TOverlayShape kind, TPoint from, TPoint to, const std::string& text = {})
{
    drawing.Begin({.Kind = kind, .Width = 9, .Color = Ink, .Text = text}, from);
    drawing.MoveTo(to);
    drawing.Finish();
}

std::vector<TPixel> PixelsOf(const TDrawingRaster& raster)
{
    const auto pixels = raster.Picture().Pixels();
    return {pixels.begin(), pixels.end()};
}

std::vector<TPixel> Replayed(const TDrawing& drawing, bool catchMouse = false)
{
    TDrawingRaster raster{CanvasSize};
    raster.Replay(drawing, catchMouse);
    return PixelsOf(raster);
}

TPixel PixelAt(const TDrawing& drawing, TPoint point, bool catchMouse = false)
{
    // Pixels lie row by row, so {100, 30} is at 30 * 200 + 100 = 6100. The point must be inside
    // the canvas, as nothing checks it here.
    return Replayed(drawing, catchMouse)[point.Y * CanvasSize.Width + point.X];
}

} // namespace

TEST_CASE("a drawing keeps 200 commands, and its numbers never go back")
{
    TDrawing drawing;
    // The 201st command pushes out the first, so the list now starts with number 2.
    for (int i = 0; i < 201; ++i)
        Draw(drawing, Number, {}, {});
    CHECK(drawing.Commands().size() == 200);
    CHECK(drawing.Commands().front().Text == "2");

    // Numbers 1 to 201 are used up, so 202 follows the clear. Undoing it doesn't give the number
    // back, and the next one is 203.
    drawing.Clear();
    Draw(drawing, Number, {}, {});
    CHECK(drawing.Commands().size() == 201);
    drawing.Undo();
    Draw(drawing, Number, {}, {});
    drawing.Redo(); // The new command has emptied what could be redone.
    CHECK(drawing.Commands().back().Text == "203");
}

TEST_CASE("the pen covers, the highlighter tints again on each pass, and erasing and clearing can be undone")
{
    constexpr TPoint OnPen{100, 30}, OnHighlight{100, 80};
    TDrawing drawing;
    Draw(drawing, Pen, {20, 30}, {180, 30});
    Draw(drawing, Highlighter, {20, 80}, {180, 80});
    CHECK(PixelAt(drawing, OnPen) == 0xFF22C55E);
    // The colour is premultiplied: the alpha 0x59 is 89, and the green 197 becomes 197 * 89 / 255
    // = 68, or 0x44.
    CHECK(PixelAt(drawing, OnHighlight) == 0x590B4420);
    Draw(drawing, Highlighter, {20, 80}, {180, 80});
    // A second pass covers part of what still shows through: 89 + 89 * (255 - 89) / 255 is 146
    // when rounded down.
    CHECK((PixelAt(drawing, OnHighlight) >> 24) == 146);

    const auto before = Replayed(drawing);
    Draw(drawing, Eraser, {100, 0}, {100, 119});
    CHECK(PixelAt(drawing, OnPen) == 0);
    // When the mouse is to be caught, an erased pixel keeps an alpha of 1. It is all but
    // invisible, yet a layered window lets clicks through where the alpha is 0.
    CHECK(PixelAt(drawing, OnPen, true) == 0x01000000);
    CHECK(PixelAt(drawing, {50, 30}) == 0xFF22C55E);
    drawing.Clear();
    CHECK(std::ranges::max(Replayed(drawing)) == 0);
    // The first undo takes back the clear, the second the eraser.
    drawing.Undo();
    drawing.Undo();
    CHECK(Replayed(drawing) == before);
}

TEST_CASE("following the mouse over the kept picture gives the pixels of a full replay")
{
    TDrawing drawing;
    TDrawingRaster raster{CanvasSize};
    raster.Replay(drawing, true);
    for (int shift = 0; const auto kind : {Pen, Highlighter, Line, Arrow, TOverlayShape::Rectangle,
                                           TOverlayShape::Ellipse, Number, Text, Eraser}) {
        CAPTURE(kind);
        const auto before = PixelsOf(raster);
        shift += 9;
        drawing.Begin({.Kind = kind, .Width = 5, .Color = Ink + shift, .Text = "文字"}, {20 + shift, 10 + shift});
        // The second point is far outside the canvas and the third is back inside, so each preview
        // must remove all traces of the one before.
        for (const TPoint point : {TPoint{190, 110}, {-40, 300}, {150 - shift, 40}}) {
            drawing.MoveTo(point);
            raster.Preview(drawing.Commands().back());
        }
        drawing.Finish();
        // This makes the last preview part of the kept picture, on which the next kind is drawn.
        raster.KeepPreview();
        // Without this, a kind that draws nothing at all would pass the comparison below.
        CHECK(PixelsOf(raster) != before);
        CHECK(PixelsOf(raster) == Replayed(drawing, true));
    }
}

TEST_CASE("a command that drops out of a full drawing leaves the pixels of a full replay")
{
    constexpr std::array Kinds{Pen,    Highlighter, Line,  Arrow, TOverlayShape::Rectangle, TOverlayShape::Ellipse,
                               Number, Text,        Eraser};
    std::mt19937 random{7};
    // Points run from -20 to 219 across and from -20 to 139 down, so strokes also start and end
    // beyond the edges.
    const auto anywhere = [&] { return TPoint{int(random() % 240) - 20, int(random() % 160) - 20}; };
    TDrawing drawing;
    TDrawingRaster raster{CanvasSize};
    raster.Replay(drawing, true);
    for (int i = 0; i < 420; ++i) {
        CAPTURE(i);
        if (i == 150 || i == 300) { // A clear, and later an undo and a redo, as the overlay renders them.
            // Neither a clear nor an undo or redo goes through Preview, so the raster has to be
            // replayed in full after each.
            i == 150 ? drawing.Clear() : drawing.Undo();
            raster.Replay(drawing, true);
            drawing.Redo();
            raster.Replay(drawing, true);
        }
        const auto kind = Kinds[i % Kinds.size()];
        // Begin returns the command that had to make room, if there was one. The kept picture
        // still shows it, so it must be forgotten before the first preview of the new command.
        if (const auto dropped =
                drawing.Begin({.Kind = kind, .Width = 1 + i % 15, .Color = Ink + i, .Text = "字"}, anywhere()))
            raster.Forget(*dropped, drawing);
        for (int move = 0; move < 3; ++move) {
            raster.Preview(drawing.Commands().back());
            drawing.MoveTo(anywhere());
        }
        raster.Preview(drawing.Commands().back());
        drawing.Finish();
        raster.KeepPreview();
        if (drawing.IsFull() && i % 10 == 0)
            CHECK(PixelsOf(raster) == Replayed(drawing, true));
    }
}

TEST_CASE("a step number of several digits is drawn whole")
{
    TDrawing numbered, written;
    // These 99 numbers lie outside the canvas and leave no pixels. They only advance the counter,
    // so the next number is 100.
    for (int i = 1; i < 100; ++i)
        Draw(numbered, Number, {-100, -100}, {-100, -100});
    Draw(numbered, Number, {50, 50}, {50, 50});
    Draw(written, Text, {50, 50}, {50, 50}, "100");
    CHECK(Replayed(numbered) == Replayed(written));
    // Two blank pictures would be equal as well; this proves that ink was drawn.
    CHECK(std::ranges::max(Replayed(numbered)) == 0xFF22C55E);
}
