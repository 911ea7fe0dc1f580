/*
 * Draws a soft shadow for an image and shows it in a layered window of its own.
 * TImageShadow::Place gets a bitmap from MakeShadowBitmap, which asks ShadowPixel for the pixels
 * outside the image, and hands it to the window. A mere move reuses what the window already shows.
 */
#include "capture/ImageShadow.h"

#include "platform/Errors.h"

namespace {

// dx and dy are the distances from the image.
TPixel ShadowPixel(int dx, int dy)
{
    constexpr int DarkestAlpha = 110;
    const double strength = std::max(0.0, 1 - std::hypot(dx, dy) / ShadowReach);
    // Squaring makes the shadow fade faster near the image. One pixel away the strength is 11/12
    // and the alpha 92; at 12 pixels it is 0.
    const TPixel alpha = Round(strength * strength * DarkestAlpha);
    if (dx + dy > 1)
        return alpha << 24;
    // A bluish rim sets a dark image off from a dark desktop.
    return alpha << 24 | Round(alpha * 0.45) << 16 | Round(alpha * 0.62) << 8 | Round(alpha * 0.76);
}

} // namespace

TBitmap MakeShadowBitmap(TSize imageSize)
{
    const TRect image = Box({ShadowReach, ShadowReach}, imageSize);
    TBitmap shadow{image.Inflated(ShadowReach).Size()};
    const auto pixels = shadow.Pixels();
    for (int y = 0; y < shadow.Height(); ++y) {
        for (int x = 0; x < shadow.Width(); ++x) {
            // Jumps over the image's columns; the reach leaves pixels to its right, so x is still
            // inside the row.
            if (image.Contains({x, y}))
                x = image.Right;
            const TPoint distance = TPoint{x, y} - image.NearestPixel({x, y});
            pixels[static_cast<size_t>(y) * shadow.Width() + x] =
                ShadowPixel(std::abs(distance.X), std::abs(distance.Y));
        }
    }
    return shadow;
}

TUniqueWindow CreateShadowWindow(HWND owner)
{
    return TUniqueWindow{CheckWin32(
        CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST,
                        L"STATIC", nullptr, WS_POPUP, 0, 0, 0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr))};
}

TImageShadow::TImageShadow(HWND owner) : m_window(CreateShadowWindow(owner)) {}

void TImageShadow::Place(const TRect& image)
{
    if (image.IsEmpty() || image == m_image)
        return;
    POINT position = image.Inflated(ShadowReach).TopLeft();
    if (image.Size() == m_image.Size()) {
        SetWindowPos(m_window.get(), nullptr, position.x, position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    } else {
        const TBitmap shadow = MakeShadowBitmap(image.Size());
        SIZE size{shadow.Width(), shadow.Height()};
        POINT source{};
        // The constant 255 leaves the bitmap's own alpha as it is.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // This also sets position and size, and the window keeps the picture after the bitmap is
        // gone.
        CheckWin32(
            UpdateLayeredWindow(m_window.get(), nullptr, &position, &size, shadow.Dc(), &source, 0, &blend, ULW_ALPHA));
    }
    m_image = image;
}
