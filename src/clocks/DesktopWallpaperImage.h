// One monitor's wallpaper, found and painted as the desktop shows it.
#pragma once

#include "forms/Canvas.h"

// With the values of DESKTOP_WALLPAPER_POSITION.
enum class TWallpaperPosition { Center, Tile, Stretch, Fit, Fill, Span };

struct TDesktopWallpaperImage {
    // Never fails: what cannot be read is left out.
    static TDesktopWallpaperImage Load(const TRect& monitorBounds);

    // The canvas's origin is the monitor's top-left corner; tiles and spans go by the bounds of all monitors.
    void Draw(TCanvas& canvas, const TRect& monitorBounds, const TRect& virtualBounds) const;

    TBitmap Picture; // Empty when there is none.
    TWallpaperPosition Position = TWallpaperPosition::Fill;
    TColor BackgroundColor = GetSysColor(COLOR_BACKGROUND);
};

// Where a picture of that size lands in the target.
TRect PlacePicture(TSize picture, const TRect& target, TWallpaperPosition position);
