/*
 * Draws a slider and turns mouse positions and arrow keys into a whole line width. Input goes
 * through SetValue, which keeps the range, repaints and notifies; Paint then derives the knob's
 * place from the value, and MouseMove does the reverse.
 */
#include "recorder/V5Range.h"

#include "capture/SmoothDrawing.h"
#include "recorder/Drawing.h"

namespace {

// In units of a 58th of the width.
constexpr double Units = 58;
constexpr int KnobRadius = 7;
constexpr int TrackIndent = 2;
constexpr int TrackRadius = 4;

constexpr int Steps = ThickestLine - ThinnestLine;
constexpr TColor TrackOutline = Rgb(0xBDBDBD);
constexpr TColor TrackFill = Rgb(0xEFEFEF);
constexpr TColor ValueColor = Rgb(0x0075FF);

} // namespace

TV5Range::TV5Range(TWinControl& parent, int value) : TPanel(parent), m_value(value)
{
    TabStop = true;
}

void TV5Range::SetValue(int value)
{
    value = std::clamp(value, ThinnestLine, ThickestLine);
    // An unchanged value ends here, so dragging within one step neither repaints nor fires
    // OnChange.
    if (std::exchange(m_value, value) == value)
        return;
    Invalidate();
    Fire(OnChange);
}

void TV5Range::Paint(TCanvas& canvas)
{
    const int unit = std::max(1, Round(Width() / Units)), middle = Height() / 2;
    const int radius = KnobRadius * unit, corner = 2 * TrackRadius * unit;
    // The knob's centre stays one radius inside both edges. At a width of 116 the unit is 2 and
    // the radius 14, so it runs from 14 to 102.
    const int knob = Round(double(m_value - ThinnestLine) * (Width() - 2 * radius) / Steps + radius);
    TRect track = TRect{0, middle, Width(), middle}.Inflated(-TrackIndent * unit, TrackRadius * unit);
    canvas.FillRect(ClientRect(), Color());
    canvas.RoundRect(track, corner, TrackFill, TPen{TrackOutline});
    track.Right = knob;
    canvas.RoundRect(track, corner, ValueColor, NoOutline);
    FillSmoothEllipse(canvas, TRect{knob, middle, knob, middle}.Inflated(radius), ValueColor);
}

void TV5Range::MouseDown(const TMouseEvent& event)
{
    MouseMove(event);
}

void TV5Range::MouseMove(const TMouseEvent& event)
{
    if (!HasMouseCapture())
        return;
    const double unit = Width() / Units;
    // The inverse of Paint's mapping: at a width of 58, X = 7 gives 0 and X = 51 gives 1.
    // Positions beyond them fall outside 0 to 1 and are clamped by SetValue.
    const double share = (event.Position.X - KnobRadius * unit) / ((Units - 2 * KnobRadius) * unit);
    SetValue(Round(share * Steps + ThinnestLine));
}

void TV5Range::KeyDown(TKeyEvent& event)
{
    event.Handled = event.Key == VK_LEFT || event.Key == VK_RIGHT;
    if (event.Handled)
        SetValue(m_value + (event.Key == VK_LEFT ? -1 : 1));
}
