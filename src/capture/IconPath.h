// The language of the vector icons: the commands M, L, H, V, C, A and Z of an SVG path.
#pragma once

#include "capture/GdiPlus.h"

#include <string_view>

// Adds the figures to the path. Throws for a malformed text.
void ParseIconPath(std::string_view text, Gdiplus::GraphicsPath& path);
