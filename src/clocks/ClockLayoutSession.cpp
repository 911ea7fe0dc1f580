/*
 * Holds working copies of the clocks while a layout is edited and merges them into the collection
 * on Commit, against a baseline taken at the start. The free functions do the geometry: a clock's
 * size follows from its template, scale and monitor, and both placing and resizing end by moving
 * the rectangle into the work area.
 */
#include "clocks/ClockLayoutSession.h"

namespace {

int LayoutDpi(const TMonitor& monitor)
{
    // A monitor that reports 0 or a low value counts as DesignDpi, which also keeps the division
    // in ResizeGeometry away from zero.
    return std::max(monitor.Dpi, DesignDpi);
}

TSize SizeOnMonitor(int style, int scale, const TMonitor& monitor)
{
    return ClockPixelSize(style, scale, LayoutDpi(monitor));
}

// From a clock's top-left corner to one of its handles.
TPoint HandleOffset(TSize size, TResizeHandle handle)
{
    // Handle coordinates run from -1 to 1. For a 200 x 100 clock, {1, -1} gives (200, 0) and {0,
    // 1} gives (100, 100).
    return {size.Width * (handle.X + 1) / 2, size.Height * (handle.Y + 1) / 2};
}

// How long a clock can get along one axis when it grows from the anchor towards that side.
int RoomFrom(int anchor, int side, int low, int high)
{
    // With side 0 the clock grows both ways, so the nearer edge counts twice: anchor 300 between 0
    // and 1000 leaves 600, against 300 for side -1 and 700 for side 1.
    return side < 0 ? anchor - low : side > 0 ? high - anchor : 2 * std::min(anchor - low, high - anchor);
}

} // namespace

TClockLayoutSession::TClockLayoutSession(TClockCollection& source) : m_source(source), m_baseline(source)
{
    for (const auto& clock : source.Instances())
        m_items.push_back(*clock);
}

TClockInstance* TClockLayoutSession::FindById(std::string_view id)
{
    const auto found = std::ranges::find(m_items, id, &TClockInstance::Id);
    return found == m_items.end() ? nullptr : &*found;
}

void TClockLayoutSession::Remove(const TClockInstance& copy)
{
    // Compares addresses, not ids, so the argument must be the session's own item; it is dangling
    // afterwards.
    m_items.remove_if([address = &copy](const TClockInstance& item) { return &item == address; });
}

void TClockLayoutSession::Commit()
{
    m_baseline.RemoveDeleted(m_source, [this](std::string_view id) { return FindById(id) != nullptr; });
    for (const auto& copy : m_items) {
        // A clock that has left the source in the meantime is skipped, not created again.
        if (auto* target = m_source.Find(copy.Id))
            m_baseline.Merge(copy, *target);
    }
}

TClockGeometry GeometryOf(const TClockInstance& clock)
{
    return {{clock.X, clock.Y}, clock.Scale};
}

TRect ClockRectOnMonitor(const TClockInstance& clock, const TMonitor& monitor)
{
    return Box(TPoint{clock.X, clock.Y} - monitor.Bounds.TopLeft(),
               SizeOnMonitor(clock.Template, clock.Scale, monitor));
}

TPoint HandleCenter(const TRect& clockRect, TResizeHandle handle)
{
    return clockRect.TopLeft() + HandleOffset(clockRect.Size(), handle);
}

void PlaceOnMonitor(TClockInstance& clock, TPoint position, const TMonitor& monitor)
{
    const TRect place = Box(position, SizeOnMonitor(clock.Template, clock.Scale, monitor)).MovedInto(monitor.WorkArea);
    clock.X = place.Left;
    clock.Y = place.Top;
}

void TransferToMonitor(TClockInstance& clock, const TMonitor& from, const TMonitor& to, int index)
{
    const TRect &source = from.WorkArea, &target = to.WorkArea;
    // Keeps the relative place: 480 into a width of 1920 is 0.25, which becomes 640 on a width of
    // 2560. The max avoids dividing by an empty area.
    const double across = double(clock.X - source.Left) / std::max(source.Width(), 1);
    const double down = double(clock.Y - source.Top) / std::max(source.Height(), 1);
    clock.Monitor = index;
    PlaceOnMonitor(clock, target.TopLeft() + TPoint{Round(target.Width() * across), Round(target.Height() * down)}, to);
}

TClockGeometry ResizeGeometry(const TClockGeometry& start, int style, TResizeHandle handle, TPoint dragged,
                              const TMonitor& monitor)
{
    const TResizeHandle opposite{-handle.X, -handle.Y};
    const TSize before = SizeOnMonitor(style, start.Scale, monitor);
    // The handle opposite the dragged one stays where it is while the clock grows or shrinks.
    const TPoint anchor = start.Position + HandleOffset(before, opposite);

    // A corner follows the axis along which it has moved more.
    const double wider = double(handle.X * dragged.X) / before.Width;
    const double taller = double(handle.Y * dragged.Y) / before.Height;
    // From scale 100 and 200 x 100, dragging the bottom right corner by (20, 30) gives 0.1 and
    // 0.3, hence 130. An edge handle has 0 on its other axis, so that movement drops out.
    const int wanted = Round(start.Scale * (1 + (std::abs(wider) < std::abs(taller) ? taller : wider)));

    const TRect& area = monitor.WorkArea;
    const auto scaleThatFills = [&](int room, int designLength) {
        // Room 400 for a design length of 200 at twice DesignDpi gives 100. The division rounds
        // down, so the result errs towards fitting.
        return room * 100 * DesignDpi / (designLength * LayoutDpi(monitor));
    };
    const int fitting =
        std::min(scaleThatFills(RoomFrom(anchor.X, handle.X, area.Left, area.Right), ClockDesignSize(style).Width),
                 scaleThatFills(RoomFrom(anchor.Y, handle.Y, area.Top, area.Bottom), ClockDesignSize(style).Height));

    // The lower limit wins over the room available, so the clock may outgrow it; MovedInto below
    // then shifts it, and the anchor gives way.
    const int scale = std::clamp(std::min(wanted, fitting), MinClockScale, MaxClockScale);
    const TSize after = SizeOnMonitor(style, scale, monitor);
    return {Box(anchor - HandleOffset(after, opposite), after).MovedInto(area).TopLeft(), scale};
}
