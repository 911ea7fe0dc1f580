// What each of the 36 templates shows.
#pragma once

#include "clocks/WidgetRenderer.h"

void DrawTemplate(TClockPainter& painter);
