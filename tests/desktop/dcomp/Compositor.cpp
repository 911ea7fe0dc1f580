/*
 * Keeps the latest frame of each target window and blends the frames onto a picture of the
 * desktop. Accept stores a frame, TakeChangedAreas compares each window with its remembered place
 * and opacity, and Draw paints from what was remembered. TakeChangedAreas must therefore run
 * before a new frame can appear.
 */
#include "Compositor.h"

#include "platform/Screen.h"

namespace {

// A layered window does not show until it has been given its attributes.
BYTE AlphaOf(HWND window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED))
        return 255;
    // No attributes yet means invisible. Attributes without LWA_ALPHA leave the window opaque.
    return !GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) ? 0 : flags & LWA_ALPHA ? alpha : 255;
}

} // namespace

void TCompositor::Accept(HWND target, const COPYDATASTRUCT& frame)
{
    const int width = static_cast<int>(frame.dwData);
    TLayer& layer = m_layers[target];
    // A width of 0 removes the picture and must not reach the division.
    layer.Frame = width ? TBitmap{width, static_cast<int>(frame.cbData / sizeof(TPixel) / width)} : TBitmap{};
    const auto pixels = layer.Frame.Pixels();
    std::copy_n(static_cast<const TPixel*>(frame.lpData), pixels.size(), pixels.begin());
    layer.NewFrame = true;
}

std::vector<TRect> TCompositor::TakeChangedAreas()
{
    std::vector<TRect> areas;
    for (auto& [target, layer] : m_layers) {
        const TRect bounds = IsWindowVisible(target) ? WindowRect(target) : TRect{};
        const BYTE alpha = AlphaOf(target);
        // The place that the window left, or where it was before it was hidden.
        if (bounds != layer.Bounds)
            areas.push_back(layer.Bounds);
        if (std::exchange(layer.NewFrame, false) || bounds != layer.Bounds || alpha != layer.Alpha)
            areas.push_back(bounds);
        layer.Bounds = bounds;
        layer.Alpha = alpha;
    }
    // A destroyed window goes only after its last area was reported above. A hidden one keeps its
    // frame for its return.
    std::erase_if(m_layers, [](const auto& entry) { return entry.second.Bounds.IsEmpty() && !IsWindow(entry.first); });
    return areas;
}

void TCompositor::Draw(HWND desktop, TBitmap& picture, TPoint origin) const
{
    HWND lowest = GetWindow(GetWindow(desktop, GW_CHILD), GW_HWNDLAST);
    // From the lowest sibling upwards, so that higher windows cover lower ones.
    for (HWND child = lowest; child; child = GetWindow(child, GW_HWNDPREV)) {
        const auto found = m_layers.find(child);
        if (found == m_layers.end() || found->second.Frame.IsEmpty())
            continue;
        const auto& [frame, newFrame, bounds, alpha] = found->second;
        // In the picture's coordinates: a window at 300, 200 with the origin at 250, 180 lands at
        // 50, 20.
        const TRect area = Box(bounds.TopLeft(), frame.Size()).Intersection(bounds).Offset(-origin);
        const TUniqueGdi<HRGN> region{CreateRectRgn(0, 0, 0, 0)};
        const bool shaped = GetWindowRgn(child, region.get()) != ERROR;
        // A window's region counts from its own corner, so it moves along.
        OffsetRgn(region.get(), area.Left, area.Top);
        SelectClipRgn(picture.Dc(), shaped ? region.get() : nullptr);
        GdiAlphaBlend(picture.Dc(), area.Left, area.Top, area.Width(), area.Height(), frame.Dc(), 0, 0, area.Width(),
                      area.Height(), {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA});
    }
}
