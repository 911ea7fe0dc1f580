// Where a tool bar goes that belongs to a rectangle on the screen.
#pragma once

#include "platform/Geometry.h"

// Below, above, right or left of the anchor, whichever fits first; else where it covers the anchor least.
TRect PlaceToolbarNearRect(const TRect& anchor, TRect bounds, TSize size, int gap);
