// Finds and reads the QR codes of a picture.
#pragma once

#include "platform/Geometry.h"

#include <array>
#include <string>
#include <vector>

// In pixels of the picture.
struct TQRCodeResult {
    std::string Text;
    TRect Bounds;
    std::array<TPoint, 4> Corners;
};

using TQRCodeResults = std::vector<TQRCodeResult>;

bool IsTooLargeToDecode(TSize size);

// From top to bottom, then from left to right. A pixel is blue, green, red and an unused byte; the stride, in bytes,
// may be negative. Throws when the library or the picture is unusable. Any thread with a 4 MiB stack may call this.
TQRCodeResults DecodeQRCodes(const void* topRow, TSize size, int stride);
