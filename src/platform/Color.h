// Colours for GDI, and the pixels of 32-bit bitmaps.
#pragma once

#include <cstdint>

using TColor = uint32_t; // 0x00BBGGRR, as a COLORREF.
using TPixel = uint32_t; // 0xAARRGGBB: blue is the first byte in memory.

// A colour written the usual way, 0xRRGGBB.
constexpr TColor Rgb(uint32_t rgb)
{
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

constexpr TColor White = Rgb(0xFFFFFF);
constexpr TColor Black = Rgb(0x000000);
constexpr TPixel OpaqueAlpha = 0xFF000000;

constexpr TPixel ToPixel(TColor color)
{
    return OpaqueAlpha | Rgb(color);
}

constexpr TColor ToColor(TPixel pixel)
{
    return Rgb(pixel);
}

// The colour channels multiplied by alpha, as AlphaBlend and layered windows want them.
constexpr TPixel Premultiplied(TPixel pixel)
{
    const auto channel = [pixel](int shift) { return ((pixel >> shift & 0xFF) * (pixel >> 24) + 127) / 255 << shift; };
    return (pixel & OpaqueAlpha) | channel(16) | channel(8) | channel(0);
}
