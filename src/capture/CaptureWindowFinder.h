// Finds the top-level window that a click in the selector takes a screenshot of.
#pragma once

#include "forms/Form.h"

// The window property of the overlay behind a screenshot that is being edited.
constexpr auto CaptureEditOverlayProperty = L"Vendrel.CaptureEditOverlay";

// The finder then skips this form, and every window that it owns.
void MarkAsFrameWindow(TForm& form);

// The visible bounds, without the invisible sizing border; nothing when they are empty.
std::optional<TRect> GetCaptureWindowRect(HWND window);
bool IsCapturableWindow(HWND window, HWND excluded);

struct TFoundWindow {
    HWND Window = nullptr;
    TRect Bounds;

    bool operator==(const TFoundWindow&) const = default;
};

// The topmost capturable window at a screen point; no Window when there is none.
TFoundWindow FindCapturableWindowAt(TPoint point, HWND excluded);
