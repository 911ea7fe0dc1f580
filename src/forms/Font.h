// Fonts as values, and the cache of their GDI objects.
#pragma once

#include "platform/Handles.h"

#include <memory>
#include <string>

constexpr auto InterfaceFontName = "Microsoft YaHei UI";

struct TFont {
    std::string Name = InterfaceFontName;
    int Height = 12; // Of the characters, in pixels.
    int Weight = FW_NORMAL;
    BYTE Quality = DEFAULT_QUALITY;

    auto operator<=>(const TFont&) const = default;
};

// The character height of a point size at 96 dpi.
int PointsToPixels(int points);

using TSharedFont = std::shared_ptr<TUniqueGdi<HFONT>>;

// Keep the result for as long as a DC or a control uses the handle. GUI thread only.
TSharedFont AcquireFont(const TFont& font);
