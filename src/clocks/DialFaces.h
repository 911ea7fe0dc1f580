// The twelve analog dial faces.
#pragma once

#include "clocks/WidgetRenderer.h"

// face counts from 0.
void DrawDialFace(TClockPainter& painter, int face);
