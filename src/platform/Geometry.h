// Points, sizes and rectangles in pixels, rounding, and scaling for a DPI.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>

constexpr int DesignDpi = 96;

// To the nearest integer, halves to even; a value out of range gives the nearest limit.
inline int Round(double value)
{
    using TLimits = std::numeric_limits<int>;
    return static_cast<int>(std::lrint(std::clamp<double>(value, TLimits::min(), TLimits::max())));
}

// A length designed at 96 dpi, in pixels.
inline int ScaleForDpi(int length, int dpi)
{
    return MulDiv(length, dpi, DesignDpi);
}

struct TPoint {
    int X = 0;
    int Y = 0;

    static constexpr TPoint From(POINT point) { return {point.x, point.y}; }
    constexpr operator POINT() const { return {X, Y}; }
    constexpr TPoint operator+(TPoint other) const { return {X + other.X, Y + other.Y}; }
    constexpr TPoint operator-(TPoint other) const { return {X - other.X, Y - other.Y}; }
    constexpr TPoint operator-() const { return {-X, -Y}; }
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;

    bool operator==(const TSize&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr TRect From(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
    constexpr operator RECT() const { return {Left, Top, Right, Bottom}; }
    bool operator==(const TRect&) const = default;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TSize Size() const { return {Width(), Height()}; }
    constexpr int64_t Area() const { return int64_t{Width()} * Height(); }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint Center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint point) const
    {
        return point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom;
    }
    // The pixel inside that is nearest to the point.
    constexpr TPoint NearestPixel(TPoint point) const
    {
        return {std::max(Left, std::min(point.X, Right - 1)), std::max(Top, std::min(point.Y, Bottom - 1))};
    }

    constexpr TRect Offset(TPoint by) const { return {Left + by.X, Top + by.Y, Right + by.X, Bottom + by.Y}; }
    constexpr TRect Inflated(int x, int y) const { return {Left - x, Top - y, Right + x, Bottom + y}; }
    constexpr TRect Inflated(int by) const { return Inflated(by, by); }

    // All zeros when the two do not overlap.
    constexpr TRect Intersection(const TRect& other) const
    {
        const TRect common{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                           std::min(Bottom, other.Bottom)};
        return common.IsEmpty() ? TRect{} : common;
    }

    // An empty rectangle adds nothing.
    constexpr TRect Union(const TRect& other) const
    {
        if (IsEmpty() || other.IsEmpty())
            return IsEmpty() ? other : *this;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }

    // The same size, moved as little as possible to lie in the area. If it is too large, its top-left corner does.
    constexpr TRect MovedInto(const TRect& area) const
    {
        return Offset({std::max(area.Left - Left, std::min(0, area.Right - Right)),
                       std::max(area.Top - Top, std::min(0, area.Bottom - Bottom))});
    }
};

// A rectangle from its position and size.
constexpr TRect Box(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

constexpr TRect Box(TPoint topLeft, TSize size)
{
    return Box(topLeft.X, topLeft.Y, size.Width, size.Height);
}

// The rectangle with these two opposite corners.
constexpr TRect RectBetween(TPoint a, TPoint b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// No wider and no taller than the area.
constexpr TSize FittedInto(TSize size, const TRect& area)
{
    return {std::min(size.Width, area.Width()), std::min(size.Height, area.Height())};
}

constexpr TRect CenteredIn(const TRect& area, TSize size)
{
    return Box({area.Left + (area.Width() - size.Width) / 2, area.Top + (area.Height() - size.Height) / 2}, size);
}

// Position and size are scaled apart, so equal sizes stay equal wherever they lie.
inline TRect ScaleForDpi(const TRect& rect, int dpi)
{
    return Box(ScaleForDpi(rect.Left, dpi), ScaleForDpi(rect.Top, dpi), ScaleForDpi(rect.Width(), dpi),
               ScaleForDpi(rect.Height(), dpi));
}
