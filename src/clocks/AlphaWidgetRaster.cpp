#include "clocks/AlphaWidgetRaster.h"

#include "platform/Errors.h"

#include <emmintrin.h>

namespace {

// The mask's blue becomes the alpha. Painted over black, the colours are premultiplied already, but for rounding and
// the gamma of text: no channel may exceed the alpha.
void ApplyCoverage(TBitmap& color, const TBitmap& mask)
{
    auto coverage = mask.Pixels().begin();
    for (TPixel& pixel : color.Pixels()) {
        const TPixel limits = (*coverage++ & 0xFF) * 0x01010101;
        pixel = _mm_cvtsi128_si32(_mm_min_epu8(_mm_cvtsi32_si128(pixel | OpaqueAlpha), _mm_cvtsi32_si128(limits)));
    }
}

// Shapes are painted on sixteen times the picture's pixels. Clocks share these surfaces: one kept by every clock
// would soon hold gigabytes, and making one for every frame costs more than the painting.
TBitmap& PaintingSurface(TSize pictureSize)
{
    constexpr size_t Kept = 2;                  // The two design heights of the clocks, at one scale.
    thread_local std::vector<TBitmap> surfaces; // The one used last first.
    const TSize size{pictureSize.Width * Supersampling, pictureSize.Height * Supersampling};
    auto found = std::ranges::find(surfaces, size, &TBitmap::Size);
    if (found == surfaces.end()) {
        if (surfaces.size() == Kept)
            surfaces.pop_back();
        surfaces.emplace_back(size);
        found = std::prev(surfaces.end());
    }
    std::rotate(surfaces.begin(), found, std::next(found));
    return surfaces.front();
}

} // namespace

TAlphaWidgetRaster::TAlphaWidgetRaster(TSize size) : m_color(size), m_mask(size) {}

bool TAlphaWidgetRaster::Render(const TClockInstance& clock, TUtcTime now)
{
    if (m_color.IsEmpty())
        return false;
    TClockScene scene = TClockPainter::Compose(m_color.Size(), clock, now, TClockPaintMode::Desktop, DesignDpi);
    if (scene == m_shown)
        return false;

    TBitmap& surface = PaintingSurface(m_color.Size());
    PaintScene(scene, surface, TScenePass::Color);
    ReduceBitmap(surface, m_color);
    if (IsOwnMask(scene)) {
        ApplyCoverage(m_color, m_color);
    } else { // GDI knows no alpha, so the coverage is painted as a picture of its own.
        if (TClockScene silhouette = SilhouetteOf(scene); silhouette != m_masked) {
            PaintScene(silhouette, surface, TScenePass::Mask);
            ReduceBitmap(surface, m_mask);
            m_masked = std::move(silhouette);
        }
        ApplyCoverage(m_color, m_mask);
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
