/*
 * Draws a menu's shadow as the product of two one-dimensional blurred spans, one per axis, so that
 * no image has to be blurred. ShowUnder measures the menu, paints a bitmap that is larger by a
 * margin on each side, presents it and then orders the window below the menu; it starts afresh at
 * each call. Hide keeps the window for the next one.
 */
#include "recorder/MenuShadow.h"

#include "capture/ImageShadow.h"
#include "platform/Screen.h"

#include <numbers>

namespace {

// Sizes before scaling for DPI. The margin must hold the blur's tail: 24 / 9 is 2.7 deviations,
// where a side's coverage is about 0.004 and 34 * 0.004 rounds to no shadow.
constexpr int Margin = 24;
constexpr int Sigma = 9;
constexpr int Drop = 5;
constexpr int CornerRadius = 5;
constexpr double DarkestAlpha = 34;

double NormalDistribution(double z)
{
    return std::erfc(-z / std::numbers::sqrt2) / 2;
}

// A span of the given length, blurred, as seen at each pixel of a line.
std::vector<double> BlurredSpan(int pixels, int start, int length, double sigma)
{
    std::vector<double> coverage(pixels);
    for (int i = 0; i < pixels; ++i)
        coverage[i] = NormalDistribution((i - start) / sigma) - NormalDistribution((i - start - length) / sigma);
    return coverage;
}

TBitmap PaintShadow(TSize menu, int dpi)
{
    const int margin = ScaleForDpi(Margin, dpi), sigma = ScaleForDpi(Sigma, dpi);
    TBitmap shadow{menu.Width + 2 * margin, menu.Height + 2 * margin};
    const auto columns = BlurredSpan(shadow.Width(), margin, menu.Width, sigma);
    const auto rows = BlurredSpan(shadow.Height(), margin + ScaleForDpi(Drop, dpi), menu.Height, sigma);
    // What the menu covers stays clear, so it is not darkened while the two windows are out of order.
    const TRect covered = Box({margin, margin}, menu);
    const int corner = ScaleForDpi(CornerRadius, dpi);
    // The two rectangles form a cross that leaves out the four corner squares, so the shadow shows
    // behind a menu's rounded corners.
    const TRect upright = covered.Inflated(-corner, 0), across = covered.Inflated(0, -corner);
    auto pixel = shadow.Pixels().begin();
    for (int y = 0; y < shadow.Height(); ++y) {
        for (int x = 0; x < shadow.Width(); ++x, ++pixel) {
            if (!upright.Contains({x, y}) && !across.Contains({x, y}))
                *pixel = TPixel(Round(DarkestAlpha * columns[x] * rows[y])) << 24;
        }
    }
    return shadow;
}

} // namespace

TMenuShadow::TMenuShadow() : m_window(CreateShadowWindow(nullptr))
{
    ExcludeFromCapture(m_window.get());
}

void TMenuShadow::ShowUnder(HWND menu, int dpi)
{
    const TRect bounds = WindowRect(menu);
    PresentLayered(m_window.get(), bounds.Inflated(ScaleForDpi(Margin, dpi)).TopLeft(),
                   PaintShadow(bounds.Size(), dpi));
    SetWindowPos(m_window.get(), menu, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TMenuShadow::Hide()
{
    ShowWindow(m_window.get(), SW_HIDE);
}
