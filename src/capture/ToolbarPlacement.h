// Where a tool bar goes that belongs to a rectangle on the screen, and where other windows go to keep clear of it.
#pragma once

#include "platform/Geometry.h"

// Below, above, right or left of the anchor, whichever fits first; else where it covers the anchor least.
TRect PlaceToolbarNearRect(const TRect& anchor, TRect bounds, TSize size, int gap);

// The wanted place moved into the bounds, unless that lies over the obstacle. Then the nearest place beside the
// obstacle where the window fits, else the largest room beside it, with the window cut down to that room but not
// below the smallest size. Where even that does not fit, the window stays over the obstacle.
TRect PlaceClearOf(const TRect& wanted, const TRect& obstacle, const TRect& bounds, TSize smallest = {});
