// The soft shadow around a pinned image: a layered window that lets the mouse through.
#pragma once

#include "platform/Bitmap.h"

constexpr int ShadowReach = 12;

// Premultiplied, larger than the image by the reach on every side, and transparent where the image lies.
TBitmap MakeShadowBitmap(TSize imageSize);

// A hidden, empty layered window that takes neither the mouse nor the focus.
TUniqueWindow CreateShadowWindow(HWND owner);

// Hidden at first.
class TImageShadow {
public:
    explicit TImageShadow(HWND owner);

    // Around a rectangle of the screen.
    void Place(const TRect& image);
    void SetShown(bool shown) { ShowWindow(m_window.get(), shown ? SW_SHOWNOACTIVATE : SW_HIDE); }

private:
    TUniqueWindow m_window;
    TRect m_image;
};
