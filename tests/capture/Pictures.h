// Pictures and gestures for the tests of the capture windows.
#pragma once

#include "TestSupport.h"

// Each pixel tells where it lies on the screen, so a copy from the wrong place shows.
inline TBitmap KnownPicture(const TRect& area)
{
    TBitmap picture{area.Size()};
    auto pixel = picture.Pixels().begin();
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x)
            *pixel++ = (x & 0xFFF) << 12 | (y & 0xFFF);
    }
    return picture;
}

// The box around the pixels whose colours differ; empty for equal pictures.
inline TRect Difference(const TBitmap& a, const TBitmap& b)
{
    REQUIRE(a.Size() == b.Size());
    const auto first = a.Pixels(), second = b.Pixels();
    TRect box;
    for (int index = 0; index < std::ssize(first); ++index) {
        if (ToColor(first[index]) != ToColor(second[index]))
            box = box.Union(Box(index % a.Width(), index / a.Width(), 1, 1));
    }
    return box;
}

// At a point of the screen.
inline void MouseAt(TForm& form, UINT message, TPoint point)
{
    SendMouse(form, message, form.ScreenToClient(point), message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
}

inline void Drag(TForm& form, TPoint from, TPoint to)
{
    MouseAt(form, WM_LBUTTONDOWN, from);
    MouseAt(form, WM_MOUSEMOVE, to);
    MouseAt(form, WM_LBUTTONUP, to);
}

// Checks that the step has invalidated every pixel whose look it changed, and gives how many it has invalidated.
inline int CheckRepaint(TForm& form, const std::function<void()>& step)
{
    const TBitmap before = PictureOf(form);
    ValidateRect(form.Handle(), nullptr);
    step();
    const TUniqueGdi<HRGN> invalid{CreateRectRgn(0, 0, 0, 0)};
    GetUpdateRgn(form.Handle(), invalid.get(), FALSE);

    const TBitmap wanted = PictureOf(form);
    TBitmap shown = before.Clone(), mask{before.Size()};
    SelectClipRgn(shown.Dc(), invalid.get());
    TCanvas{shown}.Draw({}, wanted);
    CHECK(Difference(shown, wanted) == TRect{});
    FillRgn(mask.Dc(), invalid.get(), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return std::ranges::count_if(mask.Pixels(), [](TPixel pixel) { return pixel != 0; });
}
