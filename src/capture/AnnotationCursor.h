// The pen-shaped mouse cursor of the freehand tools.
#pragma once

#include <windows.h>

// It lives until the process ends.
HCURSOR GetAnnotationCursor(int dpi);
