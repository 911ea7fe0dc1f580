// The picture on the picture timer's card, embedded in the program.
#pragma once

#include "platform/Bitmap.h"

// 96 × 116, with straight alpha; decoded on first use.
const TBitmap& CardImage();
