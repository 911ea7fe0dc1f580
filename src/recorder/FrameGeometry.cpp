#include "recorder/FrameGeometry.h"

#include "platform/Text.h"

namespace {

constexpr int CornerReach = 16;
constexpr int ToolbarHeight = 30;
constexpr int ToolbarRise = 28; // Less than its height: it covers the top border.
constexpr int GripSide = 10;

bool IsOneOf(TDragZone zone, TDragZone a, TDragZone b, TDragZone c)
{
    return zone == a || zone == b || zone == c;
}

TSize MinimumSizeIn(const TRect& area)
{
    return {std::min(MinimumRegionSize.Width, area.Width()), std::min(MinimumRegionSize.Height, area.Height())};
}

} // namespace

TDragZone DragZoneAt(TPoint point, TSize frame)
{
    using enum TDragZone;
    const bool nearLeft = point.X<CornerReach, nearRight = point.X> frame.Width - CornerReach;
    if (point.Y < CornerReach && (nearLeft || nearRight))
        return nearLeft ? TopLeft : TopRight;
    if (point.Y > frame.Height - CornerReach && (nearLeft || nearRight))
        return nearRight ? BottomRight : BottomLeft;
    if (point.Y < FrameBorderWidth)
        return Top;
    if (point.X > frame.Width - FrameBorderWidth)
        return Right;
    if (point.Y > frame.Height - FrameBorderWidth)
        return Bottom;
    return point.X < FrameBorderWidth ? Left : Move;
}

const wchar_t* DragZoneCursor(TDragZone zone)
{
    using enum TDragZone;
    switch (zone) {
    case TopLeft:
    case BottomRight:
        return IDC_SIZENWSE;
    case TopRight:
    case BottomLeft:
        return IDC_SIZENESW;
    case Top:
    case Bottom:
        return IDC_SIZENS;
    case Left:
    case Right:
        return IDC_SIZEWE;
    case Move:
        break;
    }
    return IDC_SIZEALL;
}

TRect FitRegion(const TRect& rect, const TRect& area)
{
    const auto fit = [](int side, int minimum, int room) {
        return std::min(std::max(side, minimum), std::max(1, room));
    };
    const TSize size{fit(rect.Width(), MinimumRegionSize.Width, area.Width()),
                     fit(rect.Height(), MinimumRegionSize.Height, area.Height())};
    return Box(rect.TopLeft(), size).MovedInto(area);
}

TRect ClampFrameRect(const TRect& rect, const TRect& workArea, TSize defaultSize)
{
    return FitRegion(IsBelowMinimum(rect.Size()) ? CenteredIn(workArea, defaultSize) : rect, workArea);
}

bool IsBelowMinimum(TSize size)
{
    return size.Width < MinimumRegionSize.Width || size.Height < MinimumRegionSize.Height;
}

TRect ResizeRectByHandle(TRect rect, const TRect& bounds, TDragZone zone, TPoint distance)
{
    using enum TDragZone;
    if (zone == Move)
        return rect.Offset(distance).MovedInto(bounds);
    const TSize minimum = MinimumSizeIn(bounds);
    if (IsOneOf(zone, TopLeft, Left, BottomLeft))
        rect.Left = std::min(rect.Right - minimum.Width, std::max(rect.Left + distance.X, bounds.Left));
    if (IsOneOf(zone, TopRight, Right, BottomRight))
        rect.Right = std::min(bounds.Right, std::max(rect.Right + distance.X, rect.Left + minimum.Width));
    if (IsOneOf(zone, TopLeft, Top, TopRight))
        rect.Top = std::min(rect.Bottom - minimum.Height, std::max(rect.Top + distance.Y, bounds.Top));
    if (IsOneOf(zone, BottomLeft, Bottom, BottomRight))
        rect.Bottom = std::min(bounds.Bottom, std::max(rect.Bottom + distance.Y, rect.Top + minimum.Height));
    return rect;
}

TRect WithRatio(TRect rect, double ratio)
{
    rect.Bottom = rect.Top + std::min(Round(rect.Width() / ratio), LargestRegionSide);
    return rect;
}

std::optional<TSize> ParseRegionSize(std::string_view text)
{
    constexpr size_t LongestHeightText = 100;
    const std::string plain = ReplaceAll(AsciiLower(text), "×", "x");
    const size_t cross = plain.find('x');
    if (cross == std::string::npos)
        return std::nullopt;
    const auto width = ParseInt(Trim(plain.substr(0, cross)));
    const auto height = ParseInt(Trim(plain.substr(cross + 1, LongestHeightText)));
    if (!width || !height || IsBelowMinimum({*width, *height}))
        return std::nullopt;
    return TSize{std::min(*width, LargestRegionSide), std::min(*height, LargestRegionSide)};
}

TRect ToolbarBounds(const TRect& region, const TRect& workArea, int neededWidth, int dpi)
{
    const TRect frame = region.Inflated(FrameBorderWidth);
    const int width = std::min(std::max(neededWidth, frame.Width()), workArea.Width());
    const int height = ScaleForDpi(ToolbarHeight, dpi);
    int top = frame.Top - ScaleForDpi(ToolbarRise, dpi);
    if (top < workArea.Top)
        top = frame.Bottom;
    if (top + height > workArea.Bottom)
        top = std::max(region.Top + FrameBorderWidth, workArea.Top);
    return Box(std::clamp(frame.Left, workArea.Left, workArea.Right - width), top, width, height);
}

TRect GripBounds(const TRect& region, const TRect& screen, int dpi)
{
    const int side = ScaleForDpi(GripSide, dpi), overlap = ScaleForDpi(GripSide / 2, dpi);
    return Box(std::min(region.Right - overlap, screen.Right - side),
               std::min(region.Bottom - overlap, screen.Bottom - side), side, side);
}

TRect DrawToolsBounds(const TRect& region, const TRect& toolbar, const TRect& workArea, TSize size, int gap)
{
    const int top =
        std::min(std::max(workArea.Bottom - size.Height, workArea.Top), std::max(toolbar.Top, workArea.Top));
    // A toolbar that reaches past the region's side pushes the tools out beyond its own end.
    const int right = std::max(region.Right, toolbar.Right > region.Right + gap ? toolbar.Right : 0) + gap;
    const int left = std::min(region.Left, toolbar.Left < region.Left - gap ? toolbar.Left : region.Left) - gap;
    if (right + size.Width <= workArea.Right)
        return Box(right, top, size.Width, size.Height);
    if (left - size.Width >= workArea.Left)
        return Box(left - size.Width, top, size.Width, size.Height);
    TRect place = Box(region.Right + gap, top, size.Width, size.Height);
    if (place.Right > workArea.Right)
        place = Box(std::max(workArea.Left, region.Left - gap - size.Width), top, size.Width, size.Height);
    if (!place.Intersection(toolbar).IsEmpty()) {
        const int below = toolbar.Bottom + gap;
        place = place.Offset(
            {0, (below + size.Height <= workArea.Bottom ? below : toolbar.Top - gap - size.Height) - place.Top});
    }
    return place.MovedInto(workArea);
}

TRect FrameMenuBounds(TPoint at, TSize size, const TRect& toolbar, const TRect& workArea)
{
    size = {std::min(size.Width, workArea.Width()), std::min(size.Height, workArea.Height())};
    const auto clear = [&](const TRect& place) { return place.Intersection(toolbar).IsEmpty(); };
    const auto fits = [&](const TRect& place) { return place.MovedInto(workArea) == place && clear(place); };
    if (const TRect asked = Box(at, size).MovedInto(workArea); clear(asked))
        return asked;

    const int x = Box(at, size).MovedInto(workArea).Left, y = Box(toolbar.TopLeft(), size).MovedInto(workArea).Top;
    for (const TPoint corner : {TPoint{x, toolbar.Bottom}, TPoint{x, toolbar.Top - size.Height},
                                TPoint{toolbar.Right, y}, TPoint{toolbar.Left - size.Width, y}}) {
        if (const TRect place = Box(corner, size); fits(place))
            return place;
    }
    const int below = workArea.Bottom - toolbar.Bottom, above = toolbar.Top - workArea.Top;
    return below >= above ? Box(x, toolbar.Bottom, size.Width, std::max(0, below))
                          : Box(x, workArea.Top, size.Width, std::max(0, above));
}
