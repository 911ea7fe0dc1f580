#include "clocks/AlphaWidgetRaster.h"

#include "platform/Errors.h"

TAlphaWidgetRaster::TAlphaWidgetRaster(TSize size)
    : m_surface(size.Width * Supersampling, size.Height * Supersampling), m_color(size), m_mask(size)
{}

bool TAlphaWidgetRaster::Render(const TClockInstance& clock, TUtcTime now)
{
    if (m_color.IsEmpty())
        return false;
    TClockScene scene = TClockPainter::Compose(m_color.Size(), clock, now, TClockPaintMode::Desktop, DesignDpi);
    if (scene == m_shown)
        return false;

    // GDI knows no alpha, so the coverage is painted as a picture of its own.
    PaintScene(scene, m_surface, TScenePass::Mask);
    ReduceBitmap(m_surface, m_mask);
    PaintScene(scene, m_surface, TScenePass::Color);
    ReduceBitmap(m_surface, m_color);

    // Painted over black, the colours are premultiplied already, but for rounding and the gamma of text.
    auto coverage = m_mask.Pixels().begin();
    for (TPixel& pixel : m_color.Pixels()) {
        const TPixel alpha = *coverage++ & 0xFF;
        const auto channel = [&](int shift) { return std::min(pixel >> shift & 0xFF, alpha) << shift; };
        pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
    m_shown = std::move(scene);
    return true;
}

void TAlphaWidgetRaster::Draw(TCanvas& canvas, const TRect& rect, int opacityPercent) const
{
    if (m_color.IsEmpty() || rect.IsEmpty())
        return;
    CheckWin32(AlphaBlend(canvas.Dc(), rect.Left, rect.Top, rect.Width(), rect.Height(), m_color.Dc(), 0, 0,
                          m_color.Width(), m_color.Height(),
                          {AC_SRC_OVER, 0, OpacityToAlpha(opacityPercent), AC_SRC_ALPHA}));
}

BYTE OpacityToAlpha(int percent)
{
    return static_cast<BYTE>(Round(std::clamp(percent, 0, 100) * 255 / 100.0));
}
