/*
 * Scrolls a panel's children vertically, with a bar it draws itself outside the client area.
 * ContentChanged measures the children and decides whether the bar has any width; HandleBarMessage
 * turns non-client mouse messages into paging, dragging and hover colours. The wheel, clicks
 * beside the thumb and Reveal go through ScrollTo, which may leave the rest of the way to Animate,
 * while a drag sets the position directly. All these moves end in SetPosition, which clamps the
 * offset and repaints the bar.
 */
#include "uikit/V16ScrollBox.h"

#include "platform/Scope.h"
#include "uikit/V16Style.h"

using namespace std::chrono_literals;

namespace {

constexpr auto AnimationStep = 16ms;
constexpr std::chrono::duration<double> AnimationLength = 110ms;
constexpr int BarWidth = 17;
constexpr int ShortestThumb = 24;
constexpr TColor ThumbColor = Rgb(0xCCD0D4);
constexpr TColor HoveredThumbColor = Rgb(0xAEB4BA);
constexpr TColor DraggedThumbColor = Rgb(0x939BA3);

} // namespace

// The timer's callback uses this object, so the timer is the last member and is destroyed first.
TV16ScrollBox::TV16ScrollBox(TWinControl& parent)
    : TPanel(parent), m_animationTimer(AnimationStep, [this] { Animate(); })
{
    MarkWindow(L"VDL.V16.ScrollBox");
}

void TV16ScrollBox::SetBottomPadding(int padding)
{
    m_bottomPadding = std::max(padding, 0);
    ContentChanged();
}

void TV16ScrollBox::ScrollTo(int position, bool animated)
{
    m_animationTarget = std::clamp(position, 0, MaxPosition());
    m_animationTimer.SetEnabled(animated && m_animationTarget != Position());
    if (!m_animationTimer.Enabled())
        return SetPosition(m_animationTarget);
    // A quarter of the way at once, so that the page answers before the first tick.
    SetPosition(Position() + Round((m_animationTarget - Position()) * 0.25));
    // The easing covers only what the first jump left: a move from 0 to 100 goes to 25 at once and
    // eases from there.
    m_animationStart = Position();
    m_animationStartTime = std::chrono::steady_clock::now();
}

LRESULT TV16ScrollBox::WndProc(const TMessage& message)
{
    if (const auto result = HandleBarMessage(message))
        return *result;
    return TPanel::WndProc(message);
}

std::optional<LRESULT> TV16ScrollBox::HandleBarMessage(const TMessage& message)
{
    switch (message.Id) {
    case WM_NCCALCSIZE: { // Either kind of parameter begins with the window's rectangle.
        RECT& client = *reinterpret_cast<RECT*>(message.LParam);
        // The lower bound keeps the client area from getting a negative width in a window narrower
        // than the bar.
        client.right = std::max(client.left, client.right - m_barWidth);
        return 0;
    }
    case WM_NCPAINT:
        PaintBar();
        return 0;
    case WM_NCHITTEST:
        // Calling the bar HTVSCROLL makes its mouse input arrive as the non-client messages
        // handled below.
        return BarRect().Contains(ScreenToClient(message.Point())) ? HTVSCROLL : HTCLIENT;
    case WM_NCMOUSEMOVE: {
        // Windows reports the pointer's leaving only on request, and one request serves for one
        // leave, so each move asks again.
        TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE | TME_NONCLIENT, Handle(), 0};
        TrackMouseEvent(&tracking);
        SetThumbHovered(ThumbRect().Contains(ScreenToClient(message.Point())));
        return 0;
    }
    case WM_NCMOUSELEAVE:
        SetThumbHovered(false);
        return 0;
    case WM_NCLBUTTONDOWN:
    // The second of two quick clicks arrives as a double click and must page like the first.
    case WM_NCLBUTTONDBLCLK:
        PressBar(ScreenToClient(message.Point()));
        return 0;
    case WM_CANCELMODE:
        m_animationTimer.SetEnabled(false);
        break;
    case WM_CAPTURECHANGED:
        // Losing the capture, for whatever reason, is what ends a drag.
        if (std::exchange(m_dragOffset, std::nullopt))
            PaintBar();
        break;
    }
    return std::nullopt;
}

bool TV16ScrollBox::DoMouseWheel(int delta)
{
    constexpr UINT MostLines = 1000;
    constexpr double Tolerance = 1e-8;
    if (delta == 0 || MaxPosition() == 0)
        return false;
    const UINT lines = WheelScrollLines();
    const int step = lines == WHEEL_PAGESCROLL ? PageStep() : LineStep() * static_cast<int>(std::min(lines, MostLines));
    // Example at 100%: three lines of 18 pixels make 54 for a notch. A turn of -30 gives 13.5, so
    // 13 pixels are scrolled and 0.5 waits for the next turn. The tolerance keeps a sum such as
    // 53.999999999 from being cut to 53.
    const double distance = step * (-delta / double{WHEEL_DELTA}) + m_wheelRemainder;
    const int pixels = static_cast<int>(distance + std::copysign(Tolerance, distance));
    m_wheelRemainder = distance - pixels;
    // The turn counts as used although nothing moved, since its fraction is kept.
    if (pixels == 0)
        return true;

    // A touchpad's small turns are smooth already; a wheel's notches add up while the animation runs.
    const bool fine = std::abs(delta) < WHEEL_DELTA;
    const int start = m_animationTimer.Enabled() && !fine ? m_animationTarget : Position();
    // At the end of the way the turn is reported as unused, and the fraction is dropped so that it
    // does not delay a turn back.
    if (pixels < 0 ? start <= 0 : start >= MaxPosition()) {
        m_wheelRemainder = 0;
        return false;
    }
    ScrollTo(start + pixels, !fine);
    return true;
}

void TV16ScrollBox::MouseMove(const TMouseEvent& event)
{
    const TRect track = TrackRect();
    // The reverse of ThumbRect: with a travel of 200 pixels and a MaxPosition of 400, dragging by
    // 50 scrolls by 100. A thumb that fills the track has no travel, which would divide by zero.
    if (const int travel = track.Height() - ThumbRect().Height(); m_dragOffset && travel > 0)
        SetPosition(Round(double(event.Position.Y - *m_dragOffset - track.Top) * MaxPosition() / travel));
    TPanel::MouseMove(event);
}

void TV16ScrollBox::ContentChanged()
{
    int bottom = 0;
    for (const auto& child : Controls()) {
        if (child->Visible() && child->Align() == TAlign::None)
            bottom = std::max(bottom, child->Bounds().Bottom + Position());
    }
    m_range = bottom > 0 ? bottom + Scale(m_bottomPadding) : 0;
    const int barWidth = MaxPosition() > 0 ? Scale(BarWidth) : 0;
    // The new width must be stored first, because SWP_FRAMECHANGED sends WM_NCCALCSIZE, which
    // reads it.
    if (std::exchange(m_barWidth, barWidth) != barWidth)
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Clamps again, as the content may have become shorter than the present offset allows.
    SetPosition(Position());
}

void TV16ScrollBox::Reveal(const TRect& rect)
{
    const TRect wanted = rect.Inflated(Scale(8));
    // Scrolls by just as much as the rectangle, with its margin, must move to lie in view; one
    // already in view causes no movement.
    ScrollTo(Position() + wanted.Top - wanted.MovedInto(ClientRect()).Top);
}

void TV16ScrollBox::SetPosition(int position)
{
    SetScrollOffset(std::clamp(position, 0, MaxPosition()));
    PaintBar();
}

void TV16ScrollBox::Animate()
{
    const double time = std::min(1.0, (std::chrono::steady_clock::now() - m_animationStartTime) / AnimationLength);
    // Fast at first, then slowing: after 55 ms, half the time, 87.5% of the way is done. Going by
    // the clock, late ticks do not lengthen the animation, and the last one lands exactly on the
    // target.
    const double eased = 1 - std::pow(1 - time, 3);
    m_animationTimer.SetEnabled(time < 1);
    SetPosition(m_animationStart + Round((m_animationTarget - m_animationStart) * eased));
}

TRect TV16ScrollBox::TrackRect() const
{
    return BarRect().Inflated(0, -std::max(1, Scale(2)));
}

TRect TV16ScrollBox::ThumbRect() const
{
    const TRect track = TrackRect();
    const int room = std::max(1, track.Height());
    // The thumb's share of the track is the window's share of the content. At 100%, a height of
    // 300 and a range of 600 give a track of 296 and a thumb of 148; position 150 of 300 puts it
    // 74 down.
    const int length =
        std::min(room, std::max(Scale(ShortestThumb), Round(double(room) * Height() / std::max(1, m_range))));
    const int offset = Round(double(room - length) * Position() / std::max(1, MaxPosition()));
    return Box(track.Left, track.Top + offset, track.Width(), length);
}

void TV16ScrollBox::PressBar(TPoint point)
{
    const TRect thumb = ThumbRect();
    if (point.Y < thumb.Top || point.Y >= thumb.Bottom)
        return ScrollTo(Position() + (point.Y < thumb.Top ? -PageStep() : PageStep()), true);
    // A running animation would pull the page away from under the pointer.
    m_animationTimer.SetEnabled(false);
    SetMouseCapture(true);
    // Set after the capture is taken, since a WM_CAPTURECHANGED during that call would clear it.
    m_dragOffset = point.Y - thumb.Top;
    PaintBar();
}

void TV16ScrollBox::SetThumbHovered(bool hovered)
{
    if (std::exchange(m_thumbHovered, hovered) != hovered)
        PaintBar();
}

void TV16ScrollBox::PaintBar()
{
    const TRect bar = BarRect();
    if (bar.IsEmpty() || !IsWindowVisible(Handle()))
        return;
    // The bar is composed off screen and copied in one go, so that it does not flicker.
    TBitmap buffer{bar.Size()};
    {
        const int width = std::min(std::max(2, Scale(m_thumbHovered || m_dragOffset ? 8 : 6)), bar.Width() - 2);
        const TRect thumb = ThumbRect();
        TCanvas canvas{buffer};
        canvas.FillRect(buffer.Bounds(), Color());
        canvas.SmoothRoundRect(Box((bar.Width() - width) / 2, thumb.Top, width, thumb.Height()), width,
                               m_dragOffset     ? DraggedThumbColor
                               : m_thumbHovered ? HoveredThumbColor
                                                : ThumbColor);
    }
    // The bar lies outside the client area, which an ordinary client DC could not reach.
    HDC dc = GetWindowDC(Handle());
    const TScopeExit release{[&] { ReleaseDC(Handle(), dc); }};
    TCanvas{dc}.Draw(bar.TopLeft(), buffer);
}
