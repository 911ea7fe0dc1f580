// A still picture of the screen, and its darkened twin that surrounds a selection.
#pragma once

#include "platform/Bitmap.h"

// The opacity of the black that darkens what is not selected.
constexpr BYTE DimmingAlpha = 115;

TBitmap MakeDimmedCopy(const TBitmap& bitmap);

struct TFrozenScreen {
    TRect Origin; // Where the picture lies on the screen.
    TBitmap Image;
    TBitmap Dimmed = MakeDimmedCopy(Image);
};

// All monitors, as they are now.
TFrozenScreen FreezeScreen();
