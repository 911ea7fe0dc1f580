/*
 * Helpers with which controls paint their background, body and text, pass wheel turns on, and read
 * the system's wheel setting.
 */
#include "uikit/V16Style.h"

#include "uikit/V16ScrollBox.h"

TColor ParentBackColor(const TControl& control)
{
    return control.Parent() ? control.Parent()->Color() : V16::Page;
}

void DrawControlText(TCanvas& canvas, std::string_view text, const TRect& rect, TColor color, UINT format)
{
    canvas.Text(rect, text, color, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void DrawControlBody(TCanvas& canvas, const TControl& control, int radius, TColor fill, TColor border)
{
    const TRect client = control.ClientRect();
    canvas.FillRect(client, ParentBackColor(control));
    canvas.SmoothRoundRect({0, 0, client.Right - 1, client.Bottom - 1}, 2 * control.Scale(radius), fill, border);
}

bool ForwardWheelToScrollBox(const TControl& control, const TMessage& message)
{
    // A horizontal turn counts as a wheel turn too, but is sent nowhere.
    if (message.Id != WM_MOUSEWHEEL)
        return message.Id == WM_MOUSEHWHEEL;
    for (TWinControl* level = control.Parent(); level; level = level->Parent()) {
        if (dynamic_cast<TV16ScrollBox*>(level)) {
            level->Send(message.Id, message.WParam, message.LParam);
            // Stops at the nearest scroll box, so that outer ones do not get the same turn from
            // here.
            break;
        }
    }
    return true;
}

UINT WheelScrollLines()
{
    // Three lines remain if the system call fails.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines;
}
