// Moving or resizing the selection of a screenshot that is edited in place. Rectangles are on the screen.
#pragma once

#include "capture/SelectionFrame.h"

// The pinned image's magnification.
struct TZoom {
    static constexpr int Natural = 100;

    int Percent = Natural;

    TPoint ToWindow(TPoint image) const { return {ToWindow(image.X), ToWindow(image.Y)}; }
    TSize ToWindow(TSize image) const
    {
        return {std::max(1, ToWindow(image.Width)), std::max(1, ToWindow(image.Height))};
    }
    TPoint ToImage(TPoint window) const { return {ToImage(window.X), ToImage(window.Y)}; }

private:
    int ToWindow(int length) const { return Round(double(length) * Percent / Natural); }
    int ToImage(int length) const { return Round(double(length) * Natural / Percent); }
};

// A picture, and where it lies on the screen.
struct TPlacedPicture {
    const TBitmap& Image;
    TPoint Origin;
};

struct TSelectionDrag {
    TGrip Grip; // None moves the whole selection.
    TPoint StartPoint;
    TRect StartSelection;
    TPoint StartWindowPosition;
    TRect Bounds; // The selection never leaves them.
    TZoom Zoom;
    TRect Selection = StartSelection;

    // False when the selection stays as it is.
    bool MoveTo(TPoint point);
    // Where the zoomed picture of the selection belongs.
    TRect WindowRect() const;
    // Fills the target with the selection: the edited picture where that lies, the backdrop elsewhere.
    void PaintSelectionPreview(TCanvas& canvas, const TRect& target, TPlacedPicture edited,
                               TPlacedPicture backdrop) const;
};
