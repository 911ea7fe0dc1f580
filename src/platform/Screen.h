// Monitors, the pointer, and grabbing the screen. Everything is in physical pixels of the virtual screen.
#pragma once

#include "platform/Bitmap.h"

#include <string>
#include <vector>

struct TMonitor {
    HMONITOR Handle = nullptr;
    TRect Bounds;
    TRect WorkArea;
    int Dpi = DesignDpi;
    bool Primary = false;
    std::string DeviceName;
};

// In the order in which Windows enumerates them; never empty.
std::vector<TMonitor> Monitors();
// The nearest one.
TMonitor MonitorAtPoint(TPoint point);
TMonitor MonitorOfRect(const TRect& rect);

TRect GetWorkAreaAtPoint(TPoint point);
TRect GetVirtualScreenRect();
TPoint MousePosition();
// Whether a pointer that has moved this far with a button held is dragging, not clicking.
bool ExceedsDragDistance(TPoint moved);
TRect WindowRect(HWND window);

// Copies an area of the screen, layered windows included, to the bitmap's top-left corner.
void CopyScreenRect(const TRect& area, TBitmap& target);
TBitmap CaptureScreenRect(const TRect& area);
// Draws the pointer, if it is showing, onto a picture of the screen whose top-left corner is at origin.
void DrawMouseCursor(TBitmap& target, TPoint origin);

// Gives a layered window this picture, of premultiplied pixels, and its size, at a screen point.
void PresentLayered(HWND window, TPoint topLeft, const TBitmap& picture);

// Keeps a top-level window out of screenshots and recordings, where Windows supports it.
void ExcludeFromCapture(HWND window);
