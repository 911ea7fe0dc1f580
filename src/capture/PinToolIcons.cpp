// The pixel set of the capture icons: drawn large with GDI, then reduced.
#include "capture/CaptureIcons.h"

namespace {

// Shapes are given on a grid of 24 by 24 units, and Large() multiplies them by Supersampling just
// before they are drawn.
constexpr int GridSize = 24;

// Draws in the units of the icons' grid.
class TIconSketch {
public:
    TIconSketch(TCanvas& canvas, TColor color) : m_canvas(canvas), m_pen{color, StrokeWidth} {}

    // Affects only the shapes drawn afterwards. DrawPinToolIcon makes a new sketch for each icon,
    // so the change does not reach the next one.
    void SetPen(TPen pen) { m_pen = pen; }
    // Each line is written as x1, y1, x2, y2.
    void Lines(std::initializer_list<TRect> lines)
    {
        // The rectangle is only a pair of points here. Its end may lie left of or above its start,
        // as in {20, 12, 16, 8}, so it must not be normalised.
        for (const TRect& line : lines)
            m_canvas.Line(Large(line.TopLeft()), Large(TPoint{line.Right, line.Bottom}), m_pen);
    }
    void Frame(const TRect& rect) { m_canvas.Rectangle(Large(rect), NoFill, m_pen); }
    // The corner size is two grid units, scaled by hand because it does not pass through Large().
    void RoundFrame(const TRect& rect) { m_canvas.RoundRect(Large(rect), 2 * Supersampling, NoFill, m_pen); }
    // Without an outline a block stays inside its own rectangle, which keeps the gaps between
    // neighbouring blocks open.
    void Block(const TRect& rect, TColor color) { m_canvas.Rectangle(Large(rect), color, NoOutline); }
    void Oval(const TRect& rect, TFill fill = NoFill) { m_canvas.Ellipse(Large(rect), fill, m_pen); }
    // As usual with GDI arcs, from and to need only give directions from the centre. Undo's (20,
    // 18) lies slightly outside its ellipse.
    void Arc(const TRect& rect, TPoint from, TPoint to) { m_canvas.Arc(Large(rect), Large(from), Large(to), m_pen); }
    // Taken by value because the corners are scaled in place. The polygon closes itself, so the
    // first corner is not repeated at the end.
    void Outline(std::vector<TPoint> corners)
    {
        for (TPoint& corner : corners)
            corner = Large(corner);
        m_canvas.Polygon(corners, NoFill, m_pen);
    }

private:
    // In pixels of the enlarged bitmap, not in grid units: it is not multiplied by Supersampling
    // and shrinks with the picture.
    static constexpr int StrokeWidth = 7;

    static TPoint Large(TPoint point) { return {point.X * Supersampling, point.Y * Supersampling}; }
    static TRect Large(const TRect& rect)
    {
        return RectBetween(Large(rect.TopLeft()), Large(TPoint{rect.Right, rect.Bottom}));
    }

    TCanvas& m_canvas;
    TPen m_pen;
};

// Shapes are painted in the order of the calls, later ones over earlier ones. The colour is passed
// again beside the sketch's pen because some icons also fill with it.
void SketchIcon(TIconSketch& sketch, TCaptureIconId icon, TColor color)
{
    using enum TCaptureIconId;
    // clang-format off
    switch (icon) {
    // Nothing is drawn, so the result is a plain patch of the background colour.
    case None:
        break;
    case Move:
        // Two crossing lines, then two short strokes for the arrowhead at each of the four ends.
        sketch.Lines({{4, 12, 20, 12}, {12, 4, 12, 20}, {4, 12, 8, 8}, {4, 12, 8, 16}, {20, 12, 16, 8},
                      {20, 12, 16, 16}, {12, 4, 8, 8}, {12, 4, 16, 8}, {12, 20, 8, 16}, {12, 20, 16, 16}});
        break;
    case Rectangle:
        sketch.RoundFrame({4, 5, 20, 19});
        break;
    case Ellipse:
        sketch.Oval({4, 4, 20, 20});
        break;
    case Arrow:
        sketch.Lines({{5, 19, 19, 5}, {10, 5, 19, 5}, {19, 5, 19, 14}});
        break;
    case Pen:
        sketch.Outline({{20, 4}, {17, 2}, {5, 14}, {3, 20}, {9, 18}});
        sketch.Lines({{7, 13, 12, 18}, {3, 21, 21, 21}});
        break;
    case Highlighter:
        sketch.Outline({{12, 4}, {20, 12}, {12, 20}, {4, 12}});
        sketch.Lines({{7, 18, 12, 21}});
        // The pen changes only after the outline and the short line are done, so the pale green
        // and the width of 12 apply to the last line alone.
        sketch.SetPen({Rgb(0xA6E9BD), 12});
        sketch.Lines({{3, 22, 20, 22}});
        break;
    case Mosaic:
        // The blocks start at 4, 10 and 16 and are 5 wide, so one unit stays free between them and
        // the last ends at 21. Where i + j is odd the block is grey: four of the nine, with the
        // corners and the centre in the icon's colour.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                sketch.Block(Box(4 + 6 * i, 4 + 6 * j, 5, 5), (i + j) % 2 ? Rgb(0x637483) : color);
        }
        break;
    case Text:
        sketch.Lines({{4, 5, 20, 5}, {12, 5, 12, 20}, {8, 20, 16, 20}});
        break;
    case Eraser:
        sketch.Outline({{3, 14}, {13, 4}, {21, 12}, {13, 20}, {9, 20}});
        sketch.Lines({{8, 11, 16, 19}, {10, 21, 21, 21}});
        break;
    case Undo:
        sketch.Arc({5, 7, 21, 21}, {20, 18}, {6, 9});
        sketch.Lines({{5, 4, 5, 11}, {5, 11, 12, 11}});
        break;
    case Redo:
        sketch.Arc({3, 7, 19, 21}, {18, 9}, {4, 18});
        sketch.Lines({{19, 4, 19, 11}, {19, 11, 12, 11}});
        break;
    case Dot:
        // Filled as well as outlined in the caller's colour, so that it can stand for a colour to
        // choose.
        sketch.Oval({4, 4, 20, 20}, color);
        break;
    case VideoCamera:
        sketch.Frame({3, 5, 17, 19});
        sketch.Lines({{17, 9, 22, 6}, {22, 6, 22, 18}, {22, 18, 17, 15}});
        break;
    case Camera:
        sketch.Frame({3, 6, 21, 19});
        sketch.Oval({8, 8, 16, 16});
        sketch.Lines({{6, 6, 8, 3}, {8, 3, 16, 3}, {16, 3, 18, 6}});
        break;
    case Broadcast:
        sketch.Oval({9, 9, 15, 15});
        sketch.Arc({4, 4, 20, 20}, {17, 5}, {17, 19});
        sketch.Arc({1, 1, 23, 23}, {19, 2}, {19, 22});
        break;
    case Clock:
        sketch.Oval({3, 3, 21, 21});
        sketch.Lines({{12, 6, 12, 12}, {12, 12, 17, 15}});
        break;
    case Keyboard:
        sketch.Frame({2, 5, 22, 19});
        sketch.Lines({{6, 9, 8, 9}, {11, 9, 13, 9}, {16, 9, 18, 9}, {6, 13, 8, 13}, {11, 13, 13, 13},
                      {16, 13, 18, 13}, {7, 16, 17, 16}});
        break;
    case Menu:
        sketch.Lines({{4, 6, 20, 6}, {4, 12, 20, 12}, {4, 18, 20, 18}});
        break;
    case FullScreen:
        // Two strokes meet in each corner of the square, and the middle of each side stays open.
        sketch.Lines({{3, 9, 3, 3}, {3, 3, 9, 3}, {15, 3, 21, 3}, {21, 3, 21, 9}, {21, 15, 21, 21},
                      {21, 21, 15, 21}, {9, 21, 3, 21}, {3, 21, 3, 15}});
        break;
    case FrameInFrame:
        sketch.Frame({3, 5, 21, 19});
        sketch.Frame({8, 9, 16, 15});
        break;
    case Drop:
        sketch.Outline({{12, 3}, {5, 13}, {5, 18}, {12, 22}, {19, 18}, {19, 13}});
        break;
    case Pause:
        sketch.Lines({{9, 5, 9, 19}, {15, 5, 15, 19}});
        break;
    case Play:
        sketch.Outline({{7, 4}, {20, 12}, {7, 20}});
        break;
    case Stop:
        sketch.Frame({6, 6, 18, 18});
        break;
    case Close:
        sketch.Lines({{6, 6, 18, 18}, {18, 6, 6, 18}});
        break;
    case Screen:
        sketch.Frame({3, 4, 21, 17});
        sketch.Lines({{8, 21, 16, 21}, {12, 17, 12, 21}});
        break;
    case Line:
        sketch.Lines({{5, 19, 19, 5}});
        break;
    case CircledOne:
        sketch.Oval({3, 3, 21, 21});
        sketch.Lines({{10, 10, 12, 8}, {12, 8, 12, 17}});
        break;
    case Trash:
        sketch.Frame({7, 6, 17, 21});
        sketch.Lines({{4, 6, 20, 6}, {9, 3, 15, 3}, {10, 10, 10, 17}, {14, 10, 14, 17}});
        break;
    case Cursor:
        sketch.Outline({{5, 3}, {19, 13}, {12, 14}, {9, 21}});
        break;
    }
    // clang-format on
}

} // namespace

// The background must be the colour on which the icon will stand, because reducing the picture
// mixes it into the edges of the lines. The icon covers the whole of rect and is distorted when
// rect is not square.
void DrawPinToolIcon(TCanvas& canvas, const TRect& rect, TCaptureIconId icon, TColor color, TColor background)
{
    TBitmap large{GridSize * Supersampling, GridSize * Supersampling};
    {
        // The inner block ends this canvas before the bitmap is read below, since GDI does not let
        // one bitmap be selected into two device contexts at a time.
        TCanvas largeCanvas{large};
        largeCanvas.FillRect(large.Bounds(), background);
        TIconSketch sketch{largeCanvas, color};
        SketchIcon(sketch, icon, color);
    }
    canvas.StretchDraw(rect, large);
}
