// Makes the bytes of ".cur" and ".ani" files from a theme's pictures, whose alpha is straight.
#pragma once

#include "platform/Bitmap.h"

#include <string>

struct TCursorShape {
    int Side;       // In pixels.
    TPoint Hotspot; // On the grid.
};

// Bilinear.
TBitmap ResamplePicture(const TBitmap& picture, TSize size);

std::string BuildStaticCursor(const TBitmap& picture, TCursorShape shape);

// The symbol turns once, clockwise, over the base. Of both, the cursor shows the area of pictureSize at the top left.
std::string BuildAnimatedCursor(const TBitmap& base, const TBitmap& symbol, TSize pictureSize, TCursorShape shape);
