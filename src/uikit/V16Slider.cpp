/*
 * Draws a slider and turns presses, drags and arrow keys into its value. All of them end in
 * SetValue, which clamps, then repaints and fires OnChange if the value is new. Paint and
 * MouseMove share KnobRadius and TrackLength, so the knob lands under the pointer.
 */
#include "uikit/V16Slider.h"

#include "uikit/V16Style.h"

TV16Slider::TV16Slider(TWinControl& parent, int value, int minValue, int maxValue)
    : TPanel(parent), m_min(minValue), m_max(maxValue), m_value(std::clamp(value, minValue, maxValue))
{
    MarkWindow(V16::StyleProperty);
    TabStop = true;
}

void TV16Slider::SetValue(int value)
{
    value = std::clamp(value, m_min, m_max);
    // The exchange stores the new value before OnChange runs, so a handler already reads it
    // through Value().
    if (std::exchange(m_value, value) == value)
        return;
    Invalidate();
    Fire(OnChange);
}

LRESULT TV16Slider::WndProc(const TMessage& message)
{
    if (message.Id == WM_SETFOCUS || message.Id == WM_KILLFOCUS)
        Invalidate();
    return ForwardWheelToScrollBox(*this, message) ? 0 : TPanel::WndProc(message);
}

void TV16Slider::Paint(TCanvas& canvas)
{
    constexpr TColor TrackColor = Rgb(0xD7D7D7);
    constexpr int TrackThickness = 3;
    const int radius = KnobRadius(), middle = Height() / 2;
    // With a track of 200 pixels and a range of 0 to 100, value 25 fills 50. The max keeps an
    // empty range from dividing by zero.
    const int filled = Round(double(m_value - m_min) * TrackLength() / std::max(1, m_max - m_min));
    const TColor accent = Enabled() ? V16::Accent : V16::DisabledText;
    canvas.FillRect(ClientRect(), ParentBackColor(*this));
    canvas.FillRect(Box(radius, middle - 1, TrackLength(), TrackThickness), TrackColor);
    canvas.FillRect(Box(radius, middle - 1, filled, TrackThickness), accent);
    const TRect knob = Box(filled, middle - radius, 2 * radius, 2 * radius);
    canvas.SmoothRoundRect(knob, knob.Width(), accent);
    if (Focused() && ShowsFocusCues())
        canvas.SmoothRoundRect(knob.Inflated(-radius / 2), knob.Width(), White);
}

void TV16Slider::MouseDown(const TMouseEvent& event)
{
    if (event.Button != TMouseButton::Left)
        return;
    SetFocus();
    MouseMove(event);
}

void TV16Slider::MouseMove(const TMouseEvent& event)
{
    // The inverse of Paint's formula. A pointer beyond the track gives a value outside the range,
    // which SetValue clamps.
    if (HasMouseCapture())
        SetValue(m_min + Round(double(m_max - m_min) * (event.Position.X - KnobRadius()) / TrackLength()));
}

void TV16Slider::KeyDown(TKeyEvent& event)
{
    TPanel::KeyDown(event);
    if (event.Handled || (event.Key != VK_LEFT && event.Key != VK_RIGHT))
        return;
    event.Handled = true;
    SetValue(m_value + (event.Key == VK_LEFT ? -1 : 1));
}
