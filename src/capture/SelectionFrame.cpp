/*
 * Computes and draws a selection's frame, grips and size badge, finds the grip under a point and
 * resizes a rectangle by it. GripPoint() places the grips both for drawing and for hit testing, so
 * the two agree. SizeBadgeRect() likewise serves drawing and repainting. The repaint functions
 * rely on FrameReach() covering all that DrawSelectionFrame() puts around the edge, so a larger
 * grip or a thicker line has to be reflected there.
 */
#include "capture/SelectionFrame.h"

#include "capture/CaptureLook.h"
#include "platform/Format.h"

namespace {

using enum TGrip;

// Corners first: they win where grips overlap.
constexpr TGrip Grips[] = {TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left};

// clang-format off
bool OnLeft(TGrip grip) { return grip == TopLeft || grip == Left || grip == BottomLeft; }
bool OnRight(TGrip grip) { return grip == TopRight || grip == Right || grip == BottomRight; }
bool OnTop(TGrip grip) { return grip == TopLeft || grip == Top || grip == TopRight; }
bool OnBottom(TGrip grip) { return grip == BottomLeft || grip == Bottom || grip == BottomRight; }

int GripRadius(int dpi) { return std::max(3, ScaleForDpi(4, dpi)); }
int BadgePadding(int dpi) { return std::max(3, ScaleForDpi(5, dpi)); }
TFont BadgeFont(int dpi) { return {"Segoe UI", std::max(10, ScaleForDpi(12, dpi))}; }
std::string BadgeText(TSize size) { return Format("{} × {}", size.Width, size.Height); }
// clang-format on

// How far the frame and the grips reach from the rectangle's edge, either way.
int FrameReach(int dpi)
{
    return GripRadius(dpi) + 2;
}

TRegion DecorationRegion(const TSelectionFrame& frame, const TRect& bounds)
{
    // A ring around the edge, without the interior, plus the badge. When the selection is too
    // small to have an interior, the subtracted rectangle is empty and the region stays whole.
    TRegion region{frame.Rect.Inflated(FrameReach(frame.Dpi))};
    region.Subtract(frame.Rect.Inflated(-FrameReach(frame.Dpi)));
    region.Add(SizeBadgeRect(frame, bounds));
    return region;
}

} // namespace

TPoint GripPoint(const TRect& rect, TGrip grip)
{
    // Right and Bottom lie one past the last pixel, hence the end - 1. For Left 10 and Right 21
    // the grips stand at 10, 15 and 20.
    const auto along = [](bool atStart, bool atEnd, int start, int end) {
        return atStart ? start : atEnd ? end - 1 : (start + end - 1) / 2;
    };
    return {along(OnLeft(grip), OnRight(grip), rect.Left, rect.Right),
            along(OnTop(grip), OnBottom(grip), rect.Top, rect.Bottom)};
}

TGrip HitTestGrip(const TRect& rect, TPoint point, int tolerance)
{
    // The edge tests at the end compare one coordinate only. Without this check, a point far to
    // the side but level with the top edge would count as Top.
    if (!rect.Inflated(tolerance).Contains(point))
        return None;
    const auto nearX = [&](TGrip grip) { return std::abs(point.X - GripPoint(rect, grip).X) <= tolerance; };
    const auto nearY = [&](TGrip grip) { return std::abs(point.Y - GripPoint(rect, grip).Y) <= tolerance; };
    for (const TGrip grip : Grips) {
        if (nearX(grip) && nearY(grip))
            return grip;
    }
    return nearY(Top) ? Top : nearY(Bottom) ? Bottom : nearX(Left) ? Left : nearX(Right) ? Right : None;
}

const wchar_t* GripCursor(TGrip grip)
{
    switch (grip) {
    case TopLeft:
    case BottomRight:
        return IDC_SIZENWSE;
    case Top:
    case Bottom:
        return IDC_SIZENS;
    case TopRight:
    case BottomLeft:
        return IDC_SIZENESW;
    case Left:
    case Right:
        return IDC_SIZEWE;
    default:
        return IDC_ARROW;
    }
}

// One edge at most moves on each axis, and None changes nothing. With Left 10, Right 50 and bounds
// that begin at 0, dragging the left edge by -30 stops it at 0, and by 60 stops it at 48, two
// pixels short of the right edge.
TRect ResizeByGrip(TRect rect, TGrip grip, const TRect& bounds, TPoint by)
{
    if (OnLeft(grip))
        rect.Left = std::min(rect.Right - SmallestSelectionSide, std::max(bounds.Left, rect.Left + by.X));
    if (OnRight(grip))
        rect.Right = std::min(bounds.Right, std::max(rect.Left + SmallestSelectionSide, rect.Right + by.X));
    if (OnTop(grip))
        rect.Top = std::min(rect.Bottom - SmallestSelectionSide, std::max(bounds.Top, rect.Top + by.Y));
    if (OnBottom(grip))
        rect.Bottom = std::min(bounds.Bottom, std::max(rect.Top + SmallestSelectionSide, rect.Bottom + by.Y));
    return rect;
}

void DrawSelectionFrame(TCanvas& canvas, const TRect& rect, int dpi)
{
    canvas.Rectangle(rect, NoFill, TPen{SelectionColor, std::max(1, ScaleForDpi(2, dpi))});
    // Drawn after the frame so that the grips cover its line. A single pixel inflated by the
    // radius gives an odd side: 9 pixels for a radius of 4.
    for (const TGrip grip : Grips)
        canvas.Rectangle(Box(GripPoint(rect, grip), {1, 1}).Inflated(GripRadius(dpi)), SelectionColor, TPen{White});
}

TRect SizeBadgeRect(const TSelectionFrame& frame, const TRect& bounds)
{
    const TSize text = MeasureText(BadgeText(frame.ImageSize), BadgeFont(frame.Dpi));
    const TSize size = Box({}, text).Inflated(BadgePadding(frame.Dpi)).Size();
    const int gap = ScaleForDpi(8, frame.Dpi);
    // With the selection's top at 20, bounds from 0, a badge 26 high and a gap of 8, this gives
    // -14, so the badge goes inside at 28. MovedInto() then also keeps it from sticking out at the
    // sides.
    const int above = frame.Rect.Top - size.Height - gap;
    return Box({frame.Rect.Left, above < bounds.Top ? frame.Rect.Top + gap : above}, size).MovedInto(bounds);
}

void DrawSizeBadge(TCanvas& canvas, const TSelectionFrame& frame, const TRect& bounds)
{
    constexpr int Corner = 6;
    const TRect badge = SizeBadgeRect(frame, bounds);
    canvas.RoundRect(badge, Corner, CaptureLook::Panel, TPen{Rgb(0x444B53)});
    canvas.SetFont(BadgeFont(frame.Dpi));
    // Takes off the padding that SizeBadgeRect() added around the measured text.
    canvas.Text(badge.Inflated(-BadgePadding(frame.Dpi)).TopLeft(), BadgeText(frame.ImageSize), White);
}

TRect SelectionRepaintRect(const TSelectionFrame& frame, const TRect& bounds)
{
    return frame.Rect.Inflated(FrameReach(frame.Dpi)).Union(SizeBadgeRect(frame, bounds)).Intersection(bounds);
}

TRegion SelectionChangeRegion(const TSelectionFrame& before, const TSelectionFrame& after, const TRect& bounds)
{
    // What lies inside both rectangles stays bright and what lies outside both stays as it was, so
    // only their difference needs painting. The decorations are added for both, the old to be
    // erased and the new to be drawn.
    TRegion region{before.Rect};
    region.Toggle(after.Rect);
    region.Add(DecorationRegion(before, bounds));
    region.Add(DecorationRegion(after, bounds));
    return region;
}
