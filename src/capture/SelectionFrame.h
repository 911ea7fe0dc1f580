// A selection rectangle with its eight grips and its size badge: geometry and drawing.
#pragma once

#include "capture/Region.h"
#include "forms/Canvas.h"

constexpr int SmallestSelectionSide = 2;
constexpr TColor SelectionColor = Rgb(0xFF0000);

enum class TGrip { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

TPoint GripPoint(const TRect& rect, TGrip grip);
// A whole edge counts as the grip in its middle.
TGrip HitTestGrip(const TRect& rect, TPoint point, int tolerance);
// One of the IDC_ cursors.
const wchar_t* GripCursor(TGrip grip);
// The dragged edges stay within the bounds, and never pass the opposite ones.
TRect ResizeByGrip(TRect rect, TGrip grip, const TRect& bounds, TPoint by);

// A selection as it is drawn.
struct TSelectionFrame {
    TRect Rect;
    TSize ImageSize; // What the badge says; not the rectangle's size when the picture is zoomed.
    int Dpi = DesignDpi;

    bool operator==(const TSelectionFrame&) const = default;
};

void DrawSelectionFrame(TCanvas& canvas, const TRect& rect, int dpi);
// Above the selection, or inside it when the bounds leave no room there.
TRect SizeBadgeRect(const TSelectionFrame& frame, const TRect& bounds);
void DrawSizeBadge(TCanvas& canvas, const TSelectionFrame& frame, const TRect& bounds);

// The selection with its frame, grips and badge.
TRect SelectionRepaintRect(const TSelectionFrame& frame, const TRect& bounds);
// What looks different afterwards, provided that the picture inside the selection has stayed where it was.
TRegion SelectionChangeRegion(const TSelectionFrame& before, const TSelectionFrame& after, const TRect& bounds);
