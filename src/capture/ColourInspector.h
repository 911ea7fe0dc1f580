// The selector's crosshair and the panel that magnifies the pixel under it.
#pragma once

#include "capture/FrozenScreen.h"
#include "capture/Region.h"
#include "forms/Canvas.h"

// At 96 dpi.
constexpr TSize InspectorPanelSize{194, 250};

// "#rrggbb" or "r, g, b".
std::string FormatColourText(TColor colour, bool hex);
std::string FormatScreenPoint(TPoint point, TPoint origin);
// Near the point, inside the work area and, as far as possible, off the rectangle to avoid; sized for the DPI.
TRect PlaceInspectorPanel(TPoint point, const TRect& avoid, const TRect& workArea, int dpi);

// In the pixels of the frozen screen.
struct TColourInspector {
    TPoint Point;
    TRect Panel;
    bool Hex = false;
    int Dpi = DesignDpi; // Of the monitor under the pointer.

    bool operator==(const TColourInspector&) const = default;

    void Paint(TCanvas& canvas, const TFrozenScreen& screen) const;
    // What Paint draws on.
    TRegion Region(const TRect& bounds) const;
};
