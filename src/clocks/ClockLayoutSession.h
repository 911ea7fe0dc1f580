// What the layout editor edits, and the geometry that places, resizes and carries a clock.
#pragma once

#include "clocks/ClockMerge.h"
#include "platform/Screen.h"

#include <list>

// Copies of a collection's clocks, which reach the collection only through Commit.
class TClockLayoutSession {
public:
    explicit TClockLayoutSession(TClockCollection& source);

    const TClockCollection& Source() const { return m_source; }
    std::list<TClockInstance>& Items() { return m_items; }
    // Null when there is none.
    TClockInstance* FindById(std::string_view id);
    void Remove(const TClockInstance& copy);

    // Merges the changes into the source, to which it never adds a clock. Saves nothing.
    void Commit();

private:
    TClockCollection& m_source;
    std::list<TClockInstance> m_items;
    TClockSnapshot m_baseline;
};

// A resize handle, by the side that it lies on along each axis: -1 for left or top, 0 for the middle, 1 for right or
// bottom.
struct TResizeHandle {
    int X, Y;
};

// The corners come first: they win where handles overlap.
constexpr TResizeHandle ResizeHandles[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};

struct TClockGeometry {
    TPoint Position; // On the virtual screen.
    int Scale = 100;

    bool operator==(const TClockGeometry&) const = default;
};

TClockGeometry GeometryOf(const TClockInstance& clock);
// Relative to the monitor's top-left corner.
TRect ClockRectOnMonitor(const TClockInstance& clock, const TMonitor& monitor);
TPoint HandleCenter(const TRect& clockRect, TResizeHandle handle);

// Puts the clock as near to that point of the virtual screen as the monitor's work area allows.
void PlaceOnMonitor(TClockInstance& clock, TPoint position, const TMonitor& monitor);
// Keeps the clock's relative place in the work area.
void TransferToMonitor(TClockInstance& clock, const TMonitor& from, const TMonitor& to, int index);
// The clock keeps its proportions, and the point opposite the handle stays where it is.
TClockGeometry ResizeGeometry(const TClockGeometry& start, int style, TResizeHandle handle, TPoint dragged,
                              const TMonitor& monitor);
