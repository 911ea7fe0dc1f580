// The colours that the capture tools' dark windows share.
#pragma once

#include "platform/Color.h"

namespace CaptureLook {
constexpr TColor Panel = Rgb(0x111B25); // Behind tiles, badges and hints.
constexpr TColor TileIcon = Rgb(0xD2DEE8);
constexpr TColor Toolbar = Rgb(0x232C36);
} // namespace CaptureLook
