#include "clocks/SpanPainter.h"

#include <emmintrin.h>

#include <array>

namespace {

// The first pixel whose centre lies after a position, kept within limits.
int FirstPixelFrom(double position, int lowest, int highest)
{
    return lowest + static_cast<int>(std::clamp<double>(position + 0.5 - lowest, 0, highest - lowest));
}

// Half the width of an ellipse at a distance from its centre; zero beyond its ends.
double HalfChord(double radiusX, double radiusY, double distance)
{
    return std::abs(distance) < radiusY ? radiusX * std::sqrt(1 - distance * distance / (radiusY * radiusY)) : 0;
}

} // namespace

TSpanPainter::TSpanPainter(TBitmap& bitmap, const TRect& clip)
    : m_pixels(bitmap.Pixels()), m_stride(bitmap.Width()), m_clip(clip.Intersection(bitmap.Bounds()))
{}

void TSpanPainter::Ellipse(const TRect& bounds, TFill fill, TOutline outline)
{
    const TPen rim = outline.value_or(TPen{.Width = 0});
    Ring((bounds.Left + bounds.Right) / 2.0, (bounds.Top + bounds.Bottom) / 2.0, (bounds.Width() + rim.Width) / 2.0,
         (bounds.Height() + rim.Width) / 2.0, fill, rim);
}

void TSpanPainter::Line(TPoint from, TPoint to, TPen pen)
{
    const double radius = pen.Width / 2.0;
    if (pen.Cap == TLineCap::Round) {
        for (const TPoint end : {from, to})
            Ring(end.X, end.Y, radius, radius, pen.Color, {.Width = 0});
    }
    if (from == to)
        return;

    const double sideways = radius / std::hypot(to.X - from.X, to.Y - from.Y);
    const double dx = (from.Y - to.Y) * sideways, dy = (to.X - from.X) * sideways;
    struct TCorner {
        double X, Y;
    };
    const std::array<TCorner, 4> corners{
        {{from.X + dx, from.Y + dy}, {to.X + dx, to.Y + dy}, {to.X - dx, to.Y - dy}, {from.X - dx, from.Y - dy}}};
    const auto [first, last] = Rows(std::min(from.Y, to.Y) - std::abs(dy), std::max(from.Y, to.Y) + std::abs(dy));
    for (int y = first; y < last; ++y) {
        const double middle = y + 0.5;
        double left = m_clip.Right, right = m_clip.Left;
        for (TCorner a = corners.back(); const TCorner& b : corners) {
            if ((a.Y < middle) != (b.Y < middle)) {
                const double x = a.X + (b.X - a.X) * (middle - a.Y) / (b.Y - a.Y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
            a = b;
        }
        Span(y, left, right, pen.Color);
    }
}

// The radii are the outer ones; the rim lies inside them.
void TSpanPainter::Ring(double centerX, double centerY, double radiusX, double radiusY, TFill fill, TPen rim)
{
    const auto [first, last] = Rows(centerY - radiusY, centerY + radiusY);
    for (int y = first; y < last; ++y) {
        const double distance = y + 0.5 - centerY;
        const double inner = HalfChord(radiusX - rim.Width, radiusY - rim.Width, distance);
        if (fill)
            Span(y, centerX - inner, centerX + inner, *fill);
        if (rim.Width > 0) {
            const double outer = HalfChord(radiusX, radiusY, distance);
            Span(y, centerX - outer, centerX - inner, rim.Color);
            Span(y, centerX + inner, centerX + outer, rim.Color);
        }
    }
}

void TSpanPainter::Span(int y, double left, double right, TColor color)
{
    constexpr int PixelsPerStore = sizeof(__m128i) / sizeof(TPixel);
    TPixel* row = &m_pixels[y * m_stride];
    const TPixel pixel = ToPixel(color);
    const int end = FirstPixelFrom(right, m_clip.Left, m_clip.Right);
    int x = FirstPixelFrom(left, m_clip.Left, m_clip.Right);
    for (; x + PixelsPerStore <= end; x += PixelsPerStore)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_set1_epi32(pixel));
    for (; x < end; ++x)
        row[x] = pixel;
}

std::pair<int, int> TSpanPainter::Rows(double top, double bottom) const
{
    return {FirstPixelFrom(top, m_clip.Top, m_clip.Bottom), FirstPixelFrom(bottom, m_clip.Top, m_clip.Bottom)};
}
