// The soft shadow under a menu window: a click-through layered window of its own.
#pragma once

#include "platform/Geometry.h"
#include "platform/Handles.h"

class TMenuShadow {
public:
    TMenuShadow();

    // Around the window's present bounds, and directly below it.
    void ShowUnder(HWND menu, int dpi);
    void Hide();

private:
    TUniqueWindow m_window;
};
