#include "capture/FrozenScreen.h"

#include "platform/Screen.h"

TBitmap MakeDimmedCopy(const TBitmap& bitmap)
{
    // Two channels to a multiplication: this lies between the hot key and the selector's first picture.
    const auto dimPair = [](TPixel pixel) {
        constexpr TPixel Channels = 0x00FF00FF, Halves = 0x00800080;
        const TPixel scaled = (pixel & Channels) * (255 - DimmingAlpha) + Halves;
        return (scaled + (scaled >> 8 & Channels)) >> 8 & Channels; // Divided by 255.
    };
    TBitmap dimmed{bitmap.Size()};
    std::ranges::transform(bitmap.Pixels(), dimmed.Pixels().begin(),
                           [&](TPixel pixel) { return dimPair(pixel) | dimPair(pixel >> 8) << 8; });
    return dimmed;
}

TFrozenScreen FreezeScreen()
{
    const TRect origin = GetVirtualScreenRect();
    return {origin, CaptureScreenRect(origin)};
}
