// The back-ends that work for as long as the program runs.
#pragma once

#include "clocks/WidgetManager.h"
#include "fileshare/NativeShare.h"
#include "pointers/CursorThemes.h"

// Built in this order and destroyed in the reverse one.
struct TDesktopServices {
    TNativeShare Share;
    TCursorManager Cursors;
    TWidgetManager Widgets;
};

// Made on first use. GUI thread only.
TDesktopServices& GetDesktopServices();
// Closes the clocks, restores the cursors and stops the share. Safe to call again.
void FreeDesktopServices();
