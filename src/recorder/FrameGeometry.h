// The rules for placing, dragging and sizing a region frame. Everything is in screen pixels.
#pragma once

#include "platform/Geometry.h"

#include <array>
#include <optional>
#include <string_view>

constexpr int FrameBorderWidth = 2;
constexpr TSize MinimumRegionSize{316, 126};
constexpr int LargestRegionSide = 32768;

constexpr std::array<TSize, 11> RegionPresets{{{320, 240},
                                               {480, 268},
                                               {480, 360},
                                               {640, 360},
                                               {640, 480},
                                               {848, 480},
                                               {1024, 768},
                                               {1280, 720},
                                               {1920, 1080},
                                               {608, 1080},
                                               {720, 1280}}};

enum class TDragZone { TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left, Move };

// The point is in the frame window, which has this size.
TDragZone DragZoneAt(TPoint point, TSize frame);
// One of the IDC_ cursors.
const wchar_t* DragZoneCursor(TDragZone zone);

// Grown to the minimum size, shrunk to the area's, and moved into the area.
TRect FitRegion(const TRect& rect, const TRect& area);
// As FitRegion, but a rectangle below the minimum size gives way to one of the default size in the middle.
TRect ClampFrameRect(const TRect& rect, const TRect& workArea, TSize defaultSize);
bool IsBelowMinimum(TSize size);

TRect ResizeRectByHandle(TRect rect, const TRect& bounds, TDragZone zone, TPoint distance);
// With its bottom edge moved so that width / height is the ratio, which is positive.
TRect WithRatio(TRect rect, double ratio);

// "1280x720" and the like; nothing for anything else, or for a size below the minimum.
std::optional<TSize> ParseRegionSize(std::string_view text);

// Above the region, else below it, else inside it; as wide as the frame, or wider if it needs that.
TRect ToolbarBounds(const TRect& region, const TRect& workArea, int neededWidth, int dpi);
TRect GripBounds(const TRect& region, const TRect& screen, int dpi);
// The drawing tools: level with the toolbar, beside the region and clear of the toolbar, which may be wider than the
// region; to the right when there is room, else to the left. With room on neither side they go over the region, below
// (or above) the toolbar.
TRect DrawToolsBounds(const TRect& region, const TRect& toolbar, const TRect& workArea, TSize size, int gap);
// A menu at the point, moved into the work area, unless that covers the toolbar. Then below the toolbar, above it,
// right of it or left of it, whichever fits first; else on the side of it with more room, shortened to that room.
TRect FrameMenuBounds(TPoint at, TSize size, const TRect& toolbar, const TRect& workArea);
