// A 32-bit picture that GDI can draw on, and its reduction by area average.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

#include <span>

// A top-down DIB section in a memory DC of its own. New pixels are zero, and GDI drawing leaves alpha undefined.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height);
    explicit TBitmap(TSize size) : TBitmap(size.Width, size.Height) {}
    TBitmap(TBitmap&& other) noexcept { Swap(other); }
    TBitmap& operator=(TBitmap other) noexcept
    {
        Swap(other);
        return *this;
    }

    TBitmap Clone() const { return Crop(Bounds()); }
    // What lies outside this bitmap is zero in the copy.
    TBitmap Crop(const TRect& area) const;

    bool IsEmpty() const { return !m_pixels; }
    int Width() const { return m_size.Width; }
    int Height() const { return m_size.Height; }
    TSize Size() const { return m_size; }
    TRect Bounds() const { return Box({}, m_size); }
    HDC Dc() const { return m_dc.get(); }

    // Row by row from the top. GDI's pending drawing is flushed first, so ask once, outside a loop.
    std::span<TPixel> Pixels();
    std::span<const TPixel> Pixels() const;
    // The point must lie inside.
    TColor ColorAt(TPoint point) const { return ToColor(Pixels()[static_cast<size_t>(point.Y) * Width() + point.X]); }

private:
    void Swap(TBitmap& other) noexcept;

    TUniqueGdi<HBITMAP> m_bitmap;
    TUniqueDc m_dc; // Deleted first, which deselects the bitmap.
    TPixel* m_pixels = nullptr;
    TSize m_size;
};

// Smooth shapes are drawn this many times larger and then reduced.
constexpr int Supersampling = 4;

// Fills the target with the source, each pixel being the exact average, in all four channels, of the area it covers.
void ReduceBitmap(const TBitmap& source, TBitmap& target);
TBitmap ReduceBitmap(const TBitmap& source, TSize size);
// The same, from the top left of a larger source: the part Supersampling times the target's size.
void ReduceTopLeft(const TBitmap& source, TBitmap& target);
// The same, for the target's pixels in the part only; the others are left as they are.
void ReduceBitmapPart(const TBitmap& source, TBitmap& target, const TRect& part);
// The target pixels that a part of the source contributes to, when a source of one size is reduced to the other.
TRect ReducedPart(TSize source, TSize target, const TRect& part);

BITMAPINFO TopDownBitmapInfo(TSize size);
