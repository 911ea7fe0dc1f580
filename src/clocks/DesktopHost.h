// Finding the shell's desktop windows, and making a window a part of them.
#pragma once

#include "platform/Geometry.h"

// The window that shows the wallpaper; null while there is no shell.
HWND FindDesktopHost();
// With requireIcons, rather the window that holds the icons: only that one gets mouse input.
HWND FindDesktopIconHost(bool requireIcons);

// Makes the window a visible child of the host at these screen bounds. When that fails, it is put back as it was.
bool EmbedInDesktop(HWND window, HWND host, const TRect& bounds, int opacityPercent, bool interactive);
// Moves a child of the host to the top of its siblings, or directly below the icons.
void PlaceBelowDesktopIcons(HWND window, HWND host, bool toTop);

HWND ParentWindowOf(HWND window);
// A point of the screen in the host's client area.
TPoint ScreenToHost(HWND host, TPoint point);
// The nearest position at which something of that size lies in the work area of the monitor nearest to it.
TPoint ClampToWorkArea(TPoint position, TSize size);
