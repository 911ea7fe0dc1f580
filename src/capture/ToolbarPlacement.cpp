#include "capture/ToolbarPlacement.h"

TRect PlaceToolbarNearRect(const TRect& anchor, TRect bounds, TSize size, int gap)
{
    bounds = Box(bounds.TopLeft(), {std::max(1, bounds.Width()), std::max(1, bounds.Height())});
    size = {std::clamp(size.Width, 1, bounds.Width()), std::clamp(size.Height, 1, bounds.Height())};
    const TRect around = anchor.Inflated(std::max(0, gap));
    const auto [x, y] = Box(anchor.TopLeft(), size).MovedInto(bounds).TopLeft();
    const TPoint below{x, around.Bottom}, above{x, around.Top - size.Height};
    const TPoint right{around.Right, y}, left{around.Left - size.Width, y};
    for (const TPoint corner : {below, above, right, left}) {
        if (const TRect place = Box(corner, size); place.MovedInto(bounds) == place)
            return place;
    }

    const int lastX = bounds.Right - size.Width, lastY = bounds.Bottom - size.Height;
    const auto placeAt = [&](TPoint corner) { return Box(corner, size).MovedInto(bounds); };
    const auto cost = [&](TPoint corner) {
        const TRect place = placeAt(corner);
        return std::pair{place.Intersection(anchor).Area(),
                         std::abs(place.Top - below.Y) + std::abs(place.Left - anchor.Left)};
    };
    const TPoint corners[] = {{x, lastY},          {x, bounds.Top},      {bounds.Left, y}, {lastX, y}, bounds.TopLeft(),
                              {lastX, bounds.Top}, {bounds.Left, lastY}, {lastX, lastY},   right,      left};
    return placeAt(std::ranges::min(corners, {}, cost));
}
