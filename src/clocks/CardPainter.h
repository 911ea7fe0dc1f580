// The dark countdown card that "-preview" writes to a file. It is drawn in plain pixels, at any DPI.
#pragma once

#include "forms/Canvas.h"
#include "settings/ClockConfig.h"

TSize GetCardSize(const TClockConfig& config);
// At the canvas's origin; the time is for the dial's hands.
void PaintCountdownCard(TCanvas& canvas, const TClockConfig& config, const TCountdownState& state, TLocalTime time);
