// GDI+ for this folder's sources: its headers, its start-up and the conversions to its types.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <objidl.h>

#include <gdiplus.h>

// Starts GDI+ for the rest of the process. Call it before making any GDI+ object.
void StartGdiPlus();

inline Gdiplus::Color OpaqueColor(TColor color)
{
    return {ToPixel(color)};
}

inline Gdiplus::RectF ToRectF(const TRect& rect)
{
    return {static_cast<float>(rect.Left), static_cast<float>(rect.Top), static_cast<float>(rect.Width()),
            static_cast<float>(rect.Height())};
}

// An anti-aliased stroke with round caps and joins.
void StrokeSmoothPath(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& path, TColor color, float width);
