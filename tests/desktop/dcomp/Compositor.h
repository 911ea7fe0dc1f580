// The shell's half of the stand-in for DirectComposition. Wine shows nothing of a child window in another process's
// window, so dcomp.dll sends each committed frame to the shell, which draws it where that child lies.
#pragma once

#include "platform/Bitmap.h"

#include <map>
#include <vector>

class TCompositor {
public:
    // A WM_COPYDATA whose dwData is the frame's width and whose bytes are its premultiplied pixels; none remove it.
    void Accept(HWND target, const COPYDATASTRUCT& frame);
    // What must be painted again because a frame came or a target moved, faded, hid or died.
    std::vector<TRect> TakeChangedAreas();
    // Onto a picture of the screen whose top-left corner is at origin.
    void Draw(HWND desktop, TBitmap& picture, TPoint origin) const;

private:
    struct TLayer {
        TBitmap Frame;
        bool NewFrame = false;
        TRect Bounds; // Empty while the target is hidden.
        BYTE Alpha = 0;
    };

    std::map<HWND, TLayer> m_layers;
};
