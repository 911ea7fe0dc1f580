// What the V16 controls share: colours, the window mark, text drawing and the routing of the wheel.
#pragma once

#include "forms/WinControl.h"

namespace V16 {
constexpr TColor Page = Rgb(0xF6F8FB);
constexpr TColor Accent = Rgb(0x3975E9);
constexpr TColor Text = Rgb(0x202B3B);
constexpr TColor SecondaryText = Rgb(0x7B8798);
constexpr TColor DisabledText = Rgb(0x8D9AA5);
constexpr TColor FailureText = Rgb(0xC84545);
constexpr TColor CardBorder = Rgb(0xE3E8EF);
constexpr TColor InputBorder = Rgb(0xDBE1E9);
constexpr TColor HoverFill = Rgb(0xEDF3FF);
constexpr TColor SelectedFill = Rgb(0xDFE9FC);
constexpr TColor SelectedBorder = Rgb(0xA9C3F6);
constexpr TColor SelectedText = Rgb(0x245FC9);
constexpr TColor QuietText = Rgb(0x536175);

constexpr int FontHeight = 13;
constexpr int InputHeight = 31;
constexpr int InputRadius = 5;

// The window property of every restyled control.
constexpr auto StyleProperty = L"VDL.V16.Style";

struct TLook {
    TColor Fill, Border, Text;
};
} // namespace V16

// What shows behind a control's rounded corners.
TColor ParentBackColor(const TControl& control);

// One line, centred vertically; format adds DrawText's alignment and ellipsis flags.
void DrawControlText(TCanvas& canvas, std::string_view text, const TRect& rect, TColor color, UINT format = DT_LEFT);

// Clears a control to its parent's colour and draws its rounded body; radius is a design length.
void DrawControlBody(TCanvas& canvas, const TControl& control, int radius, TColor fill, TColor border);

// For a control whose value must never change by wheel. True when the message was a wheel turn: a vertical one has
// then gone to the enclosing scroll box, if there is one.
bool ForwardWheelToScrollBox(const TControl& control, const TMessage& message);

// Lines for one notch; WHEEL_PAGESCROLL means a page.
UINT WheelScrollLines();
