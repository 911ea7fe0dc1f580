#include "capture/AnnotationCursor.h"

#include "platform/Bitmap.h"
#include "platform/Errors.h"

#include <map>

namespace {

// A black body with a white rim, on a grid.
constexpr int GridSize = 32;
constexpr TPoint Outline[] = {{3, 29}, {7, 18}, {23, 2}, {29, 8}, {13, 24}};
constexpr TPoint Body[] = {{5, 26}, {9, 19}, {23, 5}, {26, 8}, {12, 22}};
constexpr TPoint Tip = Outline[0];

bool PolygonContains(std::span<const TPoint> corners, double x, double y)
{
    bool inside = false;
    TPoint from = corners.back();
    for (const TPoint to : corners) {
        if ((from.Y > y) != (to.Y > y) && x < from.X + (y - from.Y) * (to.X - from.X) / (to.Y - from.Y))
            inside = !inside;
        from = to;
    }
    return inside;
}

TBitmap DrawPen(int side)
{
    TBitmap large{side * Supersampling, side * Supersampling};
    const double step = double{GridSize} / large.Width();
    auto pixel = large.Pixels().begin();
    for (int row = 0; row < large.Height(); ++row) {
        for (int column = 0; column < large.Width(); ++column, ++pixel) {
            const double x = (column + 0.5) * step, y = (row + 0.5) * step;
            if (PolygonContains(Outline, x, y))
                *pixel = ToPixel(PolygonContains(Body, x, y) ? Black : White);
        }
    }
    return ReduceBitmap(large, {side, side});
}

TUniqueIcon MakePenCursor(int side)
{
    const TBitmap pen = DrawPen(side);
    const auto pixels = pen.Pixels();
    const int maskStride = (side + 15) / 16 * 2;
    std::vector<BYTE> transparent(maskStride * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (pixels[y * side + x] == 0)
                transparent[y * maskStride + x / 8] |= 0x80 >> x % 8;
        }
    }
    const TUniqueGdi<HBITMAP> colour{CheckWin32(CreateBitmap(side, side, 1, 32, pixels.data()))};
    const TUniqueGdi<HBITMAP> mask{CheckWin32(CreateBitmap(side, side, 1, 1, transparent.data()))};
    ICONINFO info{.fIcon = FALSE,
                  .xHotspot = static_cast<DWORD>(MulDiv(Tip.X, side, GridSize)),
                  .yHotspot = static_cast<DWORD>(MulDiv(Tip.Y, side, GridSize)),
                  .hbmMask = mask.get(),
                  .hbmColor = colour.get()};
    return TUniqueIcon{CheckWin32(CreateIconIndirect(&info))};
}

} // namespace

HCURSOR GetAnnotationCursor(int dpi)
{
    constexpr int DpiPerStep = 24, PixelsPerStep = 8, FirstStep = 4, LastStep = 12;
    static std::map<int, TUniqueIcon> cursors;
    const int side = std::clamp((dpi + DpiPerStep / 2) / DpiPerStep, FirstStep, LastStep) * PixelsPerStep;
    TUniqueIcon& cursor = cursors[side];
    if (!cursor)
        cursor = MakePenCursor(side);
    return cursor.get();
}
