// Where a control's design bounds, anchors and alignment become pixels.
#include "forms/WinControl.h"

#include "platform/Screen.h"

namespace {

// Lets a span follow the growth of its parent along one axis.
void FollowAnchors(int& start, int& end, bool startAnchored, bool endAnchored, int growth)
{
    if (!endAnchored)
        return;
    end += growth;
    if (!startAnchored)
        start += growth;
}

// Cuts the strip for an aligned control off the free area.
TRect TakeStrip(TRect& free, TAlign align, TSize size)
{
    TRect strip = free;
    if (align == TAlign::Top)
        free.Top = strip.Bottom = strip.Top + size.Height;
    else if (align == TAlign::Bottom)
        free.Bottom = strip.Top = strip.Bottom - size.Height;
    else if (align == TAlign::Left)
        free.Left = strip.Right = strip.Left + size.Width;
    else if (align == TAlign::Right)
        free.Right = strip.Left = strip.Right - size.Width;
    return strip;
}

} // namespace

void TWinControl::Layout()
{
    if (m_controls.empty())
        return;
    TRect free = ClientRect();
    const auto align = [&](TControl& child) {
        const TRect& design = child.m_margins;
        const TRect margins{Scale(design.Left), Scale(design.Top), Scale(design.Right), Scale(design.Bottom)};
        const TRect own = LayoutRect(child);
        TRect unused = free; // A hidden control takes no room, but has its size when it is shown.
        const TRect strip =
            TakeStrip(child.Visible() ? free : unused, child.m_align,
                      {own.Width() + margins.Left + margins.Right, own.Height() + margins.Top + margins.Bottom});
        child.ApplyBounds({strip.Left + margins.Left, strip.Top + margins.Top, strip.Right - margins.Right,
                           strip.Bottom - margins.Bottom});
    };
    // By index: a child's resize handler may add controls.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        TControl& child = *m_controls[i];
        if (child.m_align == TAlign::None)
            child.ApplyBounds(AnchoredBounds(child));
        else if (child.m_align != TAlign::Client)
            align(child);
    }
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i]->m_align == TAlign::Client)
            align(*m_controls[i]);
    }
    ContentChanged();
}

void TWinControl::SetScrollOffset(int offset)
{
    const int distance = std::exchange(m_scrollOffset, offset) - offset;
    if (distance == 0)
        return;
    ScrollWindow(Handle(), 0, distance, nullptr, nullptr);
    for (const auto& child : m_controls) {
        const TRect bounds = child->m_bounds = child->m_bounds.Offset({0, distance});
        if (const TWinControl* windowed = child->AsWinControl(); !windowed)
            child->UpdateHint();
        else if (ScreenToClient(WindowRect(windowed->Handle()).TopLeft()) != bounds.TopLeft()) // We are hidden.
            SetWindowPos(windowed->Handle(), nullptr, bounds.Left, bounds.Top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TRect TWinControl::LayoutRect(const TControl& child) const
{
    return child.m_inPixels ? child.m_layoutBounds : ScaleForDpi(child.m_layoutBounds, Dpi());
}

TRect TWinControl::AnchoredBounds(const TControl& child) const
{
    TRect bounds = LayoutRect(child);
    const TAnchors anchors = child.m_anchors;
    if ((anchors.Right || anchors.Bottom) && !m_layoutBounds.IsEmpty()) {
        const TRect client = ClientRect(), designed = LayoutRect(*this);
        FollowAnchors(bounds.Left, bounds.Right, anchors.Left, anchors.Right, client.Width() - designed.Width());
        FollowAnchors(bounds.Top, bounds.Bottom, anchors.Top, anchors.Bottom, client.Height() - designed.Height());
    }
    return bounds.Offset({0, -m_scrollOffset});
}

void TWinControl::PlaceControl(TControl& child)
{
    if (child.m_align != TAlign::None)
        return Layout();
    child.ApplyBounds(AnchoredBounds(child));
    ContentChanged();
}
