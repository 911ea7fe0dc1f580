// Circles and thick lines, filled straight into a bitmap's rows. GDI's wide pens take many times longer, and a dial
// has more than sixty strokes.
#pragma once

#include "forms/Canvas.h"

// A pixel is painted when its centre lies in the shape.
class TSpanPainter {
public:
    TSpanPainter(TBitmap& bitmap, const TRect& clip);

    // The outline is centred on the ellipse's edge.
    void Ellipse(const TRect& bounds, TFill fill, TOutline outline);
    // Any cap but a round one is flat.
    void Line(TPoint from, TPoint to, TPen pen);

private:
    void Ring(double centerX, double centerY, double radiusX, double radiusY, TFill fill, TPen rim);
    void Span(int y, double left, double right, TColor color);
    // The rows whose centres lie between two heights.
    std::pair<int, int> Rows(double top, double bottom) const;

    std::span<TPixel> m_pixels;
    size_t m_stride;
    TRect m_clip;
};
