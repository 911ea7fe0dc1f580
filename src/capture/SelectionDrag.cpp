/*
 * Turns pointer positions into a moved or resized selection, and gives the window rectangle and
 * the preview that belong to it.
 */
#include "capture/SelectionDrag.h"

bool TSelectionDrag::MoveTo(TPoint point)
{
    // Measured from the start of the drag, not from the last position, so rounding does not add
    // up. At 200 %, 30 window pixels move the selection by 15.
    const TPoint by = Zoom.ToImage(point - StartPoint);
    const TRect moved = Grip == TGrip::None ? StartSelection.Offset(by).MovedInto(Bounds)
                                            : ResizeByGrip(StartSelection, Grip, Bounds, by);
    return std::exchange(Selection, moved) != moved;
}

TRect TSelectionDrag::WindowRect() const
{
    return Box(StartWindowPosition + Zoom.ToWindow(Selection.TopLeft() - StartSelection.TopLeft()),
               Zoom.ToWindow(Selection.Size()));
}

void TSelectionDrag::PaintSelectionPreview(TCanvas& canvas, const TRect& target, TPlacedPicture edited,
                                           TPlacedPicture backdrop) const
{
    // Maps edges, not sizes, so that neighbouring pieces meet without a gap. The selection must
    // not be empty, as its sides are divisors.
    const auto inTarget = [&](int x, int y) {
        return target.TopLeft() + TPoint{MulDiv(x - Selection.Left, target.Width(), Selection.Width()),
                                         MulDiv(y - Selection.Top, target.Height(), Selection.Height())};
    };
    SetStretchBltMode(canvas.Dc(), COLORONCOLOR);
    // The backdrop goes first; the edited picture then covers it.
    for (const auto& [image, origin] : {backdrop, edited}) {
        const TRect piece = Selection.Intersection(Box(origin, image.Size()));
        if (piece.IsEmpty())
            continue;
        const TRect from = piece.Offset(-origin);
        const TRect to = RectBetween(inTarget(piece.Left, piece.Top), inTarget(piece.Right, piece.Bottom));
        StretchBlt(canvas.Dc(), to.Left, to.Top, to.Width(), to.Height(), image.Dc(), from.Left, from.Top, from.Width(),
                   from.Height(), SRCCOPY);
    }
}
