// The encoder's picture format: a plane of luma, then a U and a V for each block of 2 x 2 pixels.
#pragma once

#include "platform/Color.h"

#include <cstddef>

constexpr size_t NV12Size(int width, int height)
{
    return size_t(width) * height * 3 / 2;
}

// BT.601, limited range. Width and height are even, and rows have no padding.
void ConvertToNV12(const TPixel* pixels, uint8_t* nv12, int width, int height);
