/*
 * Draws one stroke onto the image as the pointer moves, and reports which part must be repainted.
 * MoveTo sends each point either to the pen, highlighter or eraser, which add to what is there, or
 * to a preview, which first puts the base back over the last one. The segments run from m_last, so
 * MoveTo moves it on only after drawing. Finish has work for the mosaic alone, whose dashed frame
 * it replaces with blocks.
 */
#include "capture/AnnotationStroke.h"

#include "platform/Errors.h"

#include <numbers>

namespace {

// clang-format off
int ArrowHeadLength(int width) { return 2 * width + 12; }
int HighlighterWidth(int width) { return std::max(12, 5 * width); }
int EraserRadius(int width) { return std::max(5, 3 * width); }
int MosaicBlockSize(int width) { return std::max(8, 4 * width); }
// clang-format on

// Covers whatever is drawn no further than the reach from the rectangle between the two points.
TRect AreaAround(TPoint from, TPoint to, int reach)
{
    return RectBetween(from, to).Inflated(reach + 2);
}

// Mixes each channel at 85/255, a third of ink to two thirds of pixel, and keeps the pixel's own
// alpha. Adding 127 rounds to the nearest: a channel of 255 under ink of 0 gives (255 * 170 + 127)
// / 255 = 170.
TPixel Highlighted(TPixel pixel, TPixel ink)
{
    constexpr TPixel InkAlpha = 85;
    const auto channel = [=](int shift) {
        return ((ink >> shift & 0xFF) * InkAlpha + (pixel >> shift & 0xFF) * (255 - InkAlpha) + 127) / 255 << shift;
    };
    return (pixel & OpaqueAlpha) | channel(16) | channel(8) | channel(0);
}

void DrawArrow(TCanvas& canvas, TPoint tail, TPoint tip, TPen pen)
{
    constexpr double Spread = std::numbers::pi / 6;
    const double direction = std::atan2(tip.Y - tail.Y, tip.X - tail.X);
    const int length = ArrowHeadLength(pen.Width);
    canvas.Line(tail, tip, pen);
    // Both barbs run back from the tip, 30 degrees to either side of the shaft. With a width of 4
    // the length is 20, so an arrow to the right has barbs ending 17 pixels back and 10 up or
    // down.
    for (const double angle : {direction - Spread, direction + Spread})
        canvas.Line(tip, tip - TPoint{Round(length * std::cos(angle)), Round(length * std::sin(angle))}, pen);
}

void DrawDashedRectangle(TCanvas& canvas, const TRect& rect, TPen pen)
{
    const LOGBRUSH ink{BS_SOLID, pen.Color, 0};
    // Only a geometric pen can be dashed and wider than one pixel. It is declared before the
    // selections, so it outlives them.
    const TUniqueGdi<HPEN> dashes{
        CheckWin32(ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, pen.Width, &ink, 0, nullptr))};
    const TSelection selectedPen{canvas.Dc(), dashes.get()}, selectedBrush{canvas.Dc(), GetStockObject(NULL_BRUSH)};
    Rectangle(canvas.Dc(), rect.Left, rect.Top, rect.Right, rect.Bottom);
}

} // namespace

TRect TAnnotationStroke::MoveTo(TPoint point)
{
    TRect changed;
    if (m_tool == atPen) {
        TCanvas canvas{m_image};
        changed = DrawSegment(canvas, point, m_pen);
    } else {
        changed = m_tool == atHighlighter ? Highlight(point) : m_tool == atEraser ? Erase(point) : PreviewShape(point);
    }
    m_last = point;
    // DrawSegment and Erase may give an area that reaches past the image's edge.
    return changed.Intersection(m_image.Bounds());
}

TRect TAnnotationStroke::Finish()
{
    if (m_tool != atMosaic)
        return {};
    // The frame has to go first: its dashes also lie outside the box, where no block would cover
    // them.
    TCanvas{m_image}.Draw(m_preview.TopLeft(), m_base, m_preview);
    const TRect mosaic = RectBetween(m_start, m_last).Intersection(m_image.Bounds());
    DrawMosaic(mosaic);
    return m_preview.Union(mosaic);
}

TRect TAnnotationStroke::DrawSegment(TCanvas& canvas, TPoint to, TPen pen) const
{
    canvas.Line(m_last, to == m_last ? to + TPoint{1, 0} : to, pen); // A line of no length would leave no dot.
    return AreaAround(m_last, to, pen.Width);
}

TRect TAnnotationStroke::Highlight(TPoint to)
{
    const TPen band{White, HighlighterWidth(m_pen.Width)};
    // Clipping keeps every index below inside the image. A pen of 3 makes a band of 15, and the
    // area reaches 17 beyond the points.
    const TRect area = AreaAround(m_last, to, band.Width).Intersection(m_image.Bounds());
    if (area.IsEmpty())
        return {};
    TBitmap mask{area.Size()};
    {
        TCanvas canvas{mask};
        // DrawSegment works in image pixels; the shift puts the area's corner at the mask's 0, 0.
        canvas.MoveOrigin(-area.TopLeft());
        DrawSegment(canvas, to, band);
    }
    // Always from the base, so the stroke is no darker where it crosses itself.
    const auto base = m_base.Pixels();
    const auto image = m_image.Pixels();
    auto covered = mask.Pixels().begin();
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            // The mask is read in step with the area, so covered must advance for each pixel,
            // painted or not.
            if (const size_t index = static_cast<size_t>(y) * m_image.Width() + x; *covered++)
                image[index] = Highlighted(base[index], ToPixel(m_pen.Color));
        }
    }
    return area;
}

TRect TAnnotationStroke::Erase(TPoint to)
{
    const int radius = EraserRadius(m_pen.Width);
    const TPoint way = to - m_last;
    // One step for each pixel of the longer axis leaves no gaps. A way of 6, 3 takes 6 steps, with
    // Y going 0, 0, 1, 1, 2, 2, 3. The minimum of 1 avoids a division by zero and lets a mere
    // click erase.
    const int steps = std::max({1, std::abs(way.X), std::abs(way.Y)});
    TCanvas canvas{m_image};
    for (int step = 0; step <= steps; ++step) {
        const TPoint centre = m_last + TPoint{step * way.X / steps, step * way.Y / steps};
        const TRect square = Box(centre, {1, 1}).Inflated(radius).Intersection(m_image.Bounds());
        canvas.Draw(square.TopLeft(), m_cleanCopy, square);
    }
    return AreaAround(m_last, to, radius);
}

TRect TAnnotationStroke::PreviewShape(TPoint to)
{
    TCanvas canvas{m_image};
    canvas.Draw(m_preview.TopLeft(), m_base, m_preview);
    const TRect box = RectBetween(m_start, to);
    if (m_tool == atRectangle)
        canvas.Rectangle(box, NoFill, m_pen);
    else if (m_tool == atEllipse)
        canvas.Ellipse(box, NoFill, m_pen);
    else if (m_tool == atArrow)
        DrawArrow(canvas, m_start, to, m_pen);
    else
        DrawDashedRectangle(canvas, box, m_pen);

    // The barbs can stick out of the box between the two points, so an arrow needs their length as
    // well.
    const int reach = m_pen.Width + (m_tool == atArrow ? ArrowHeadLength(m_pen.Width) : 0);
    const TRect drawn = AreaAround(m_start, to, reach).Intersection(m_image.Bounds());
    // The exchange gives the old area, so the result covers both the shape removed and the one
    // drawn.
    return std::exchange(m_preview, drawn).Union(drawn);
}

void TAnnotationStroke::DrawMosaic(const TRect& area)
{
    const int side = MosaicBlockSize(m_pen.Width);
    TCanvas canvas{m_image};
    for (int top = area.Top; top < area.Bottom; top += side) {
        for (int left = area.Left; left < area.Right; left += side) {
            const TRect block = Box(left, top, side, side).Intersection(area);
            // Colours come from the base, not from the image being filled. Right and Bottom are
            // exclusive: a block from 24 to 30 samples column (24 + 29) / 2 = 26.
            canvas.FillRect(block, m_base.ColorAt({(left + block.Right - 1) / 2, (top + block.Bottom - 1) / 2}));
        }
    }
}
