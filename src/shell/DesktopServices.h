// The back-ends that work for as long as the program runs.
#pragma once

#include "clocks/WidgetManager.h"
#include "fileshare/NativeShare.h"
#include "pointers/CursorThemes.h"

// Built in this order and destroyed in the reverse one. A damaged data file beside the program turns off only the
// feature that reads it.
struct TDesktopServices {
    TDesktopServices();

    TNativeShare Share;
    TCursorManager Cursors;
    std::unique_ptr<TWidgetManager> Widgets; // None when the clocks could not be loaded, for this reason:
    std::string WidgetsProblem;
    // What could not be loaded, for the user, once: one line each, naming the file.
    std::vector<std::string> Problems;
};

// Made on first use. GUI thread only.
TDesktopServices& GetDesktopServices();
// Closes the clocks, restores the cursors and stops the share. Safe to call again.
void FreeDesktopServices();
