/*
 * Both functions try a list of candidate corners and fall back to the least bad place when none
 * fits. A candidate fits when MovedInto leaves it unchanged, so one comparison covers all four
 * edges of the bounds. Neither function keeps any state.
 */
#include "capture/ToolbarPlacement.h"

TRect PlaceToolbarNearRect(const TRect& anchor, TRect bounds, TSize size, int gap)
{
    // At least one pixel each way, so that the clamps of the next line never get an upper limit
    // below their lower one.
    bounds = Box(bounds.TopLeft(), {std::max(1, bounds.Width()), std::max(1, bounds.Height())});
    size = {std::clamp(size.Width, 1, bounds.Width()), std::clamp(size.Height, 1, bounds.Height())};
    const TRect around = anchor.Inflated(std::max(0, gap));
    // The anchor's corner, shifted until the bar lies within the bounds: x serves the places below
    // and above, y those at the sides.
    const auto [x, y] = Box(anchor.TopLeft(), size).MovedInto(bounds).TopLeft();
    const TPoint below{x, around.Bottom}, above{x, around.Top - size.Height};
    const TPoint right{around.Right, y}, left{around.Left - size.Width, y};
    // With an anchor from y 100 to 200, a gap of 8 and a bar 30 high, below starts at 208. If the
    // bounds end at 210 that fails, and above, at 62, is tried.
    for (const TPoint corner : {below, above, right, left}) {
        if (const TRect place = Box(corner, size); place.MovedInto(bounds) == place)
            return place;
    }

    const int lastX = bounds.Right - size.Width, lastY = bounds.Bottom - size.Height;
    const auto placeAt = [&](TPoint corner) { return Box(corner, size).MovedInto(bounds); };
    // Pairs compare by their first part, so the covered area decides and the distance from the
    // place below only breaks ties.
    const auto cost = [&](TPoint corner) {
        const TRect place = placeAt(corner);
        return std::pair{place.Intersection(anchor).Area(),
                         std::abs(place.Top - below.Y) + std::abs(place.Left - anchor.Left)};
    };
    const TPoint corners[] = {{x, lastY},          {x, bounds.Top},      {bounds.Left, y}, {lastX, y}, bounds.TopLeft(),
                              {lastX, bounds.Top}, {bounds.Left, lastY}, {lastX, lastY},   right,      left};
    return placeAt(std::ranges::min(corners, {}, cost));
}

TRect PlaceClearOf(const TRect& wanted, const TRect& obstacle, const TRect& bounds, TSize smallest)
{
    const TSize size{std::min(wanted.Width(), bounds.Width()), std::min(wanted.Height(), bounds.Height())};
    const TRect place = Box(wanted.TopLeft(), size).MovedInto(bounds);
    if (place.Intersection(obstacle).IsEmpty())
        return place;

    const auto [x, y] = place.TopLeft();
    const TPoint beside[] = {
        {x, obstacle.Bottom}, {x, obstacle.Top - size.Height}, {obstacle.Right, y}, {obstacle.Left - size.Width, y}};
    const auto distance = [&](TPoint corner) { return std::abs(corner.X - x) + std::abs(corner.Y - y); };
    std::optional<TPoint> nearest;
    // The comparison is strict, so at equal distance the earlier corner stays.
    for (const TPoint corner : beside) {
        const TRect candidate = Box(corner, size);
        if (candidate.MovedInto(bounds) == candidate && (!nearest || distance(corner) < distance(*nearest)))
            nearest = corner;
    }
    if (nearest)
        return Box(*nearest, size);

    const TRect rooms[] = {{bounds.Left, obstacle.Bottom, bounds.Right, bounds.Bottom},
                           {bounds.Left, bounds.Top, bounds.Right, obstacle.Top},
                           {obstacle.Right, bounds.Top, bounds.Right, bounds.Bottom},
                           {bounds.Left, bounds.Top, obstacle.Left, bounds.Bottom}};
    // An obstacle that reaches past the bounds gives a room a negative extent, which counts as 0.
    const auto fitted = [&](const TRect& room) {
        return TSize{std::clamp(room.Width(), 0, size.Width), std::clamp(room.Height(), 0, size.Height)};
    };
    // A room too small for the smallest size ranks below an empty one.
    const auto usable = [&](const TRect& candidate) {
        const TSize cut = fitted(candidate);
        return cut.Width >= smallest.Width && cut.Height >= smallest.Height ? Box({}, cut).Area() : -1;
    };
    const TRect& room = std::ranges::max(rooms, {}, usable);
    return usable(room) > 0 ? Box(place.TopLeft(), fitted(room)).MovedInto(room) : place;
}
