// The twelve analog dial faces.
#pragma once

#include "clocks/WidgetRenderer.h"

// A clock's Hand; nothing when it names no colour.
std::optional<TColor> ParseHandColor(std::string_view text);

// face counts from 0.
void DrawDialFace(TClockPainter& painter, int face);
