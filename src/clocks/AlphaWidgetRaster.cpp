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

// Shapes are painted on sixteen times the picture's pixels. The clocks of a thread share one such surface, of the
// largest picture in use, and each paints into its top left: one kept by every clock would soon hold gigabytes, and
// making one for every frame costs more than the painting.
struct TSharedSurface {
    std::vector<TSize> Claims; // The picture sizes in use.
    TBitmap Surface;
};

TSharedSurface& Shared()
{
    thread_local TSharedSurface shared;
    return shared;
}

TBitmap& PaintingSurface()
{
    auto& [claims, surface] = Shared();
    TSize largest;
    for (const TSize claim : claims)
        largest = {std::max(largest.Width, claim.Width), std::max(largest.Height, claim.Height)};
    const TSize needed{largest.Width * Supersampling, largest.Height * Supersampling};
    const auto pixels = [](TSize size) { return int64_t{size.Width} * size.Height; };
    // Up to twice the size needed is kept, so that a short-lived picture a little larger than the others, such as one
    // of the layout editor's, does not make one surface after another.
    const bool tooSmall = surface.Width() < needed.Width || surface.Height() < needed.Height;
    if (tooSmall || pixels(surface.Size()) > 2 * pixels(needed))
        surface = TBitmap{needed};
    return surface;
}

} // namespace

TAlphaWidgetRaster::TSurfaceClaim::TSurfaceClaim(TSize pictureSize) : m_size(pictureSize)
{
    Shared().Claims.push_back(pictureSize);
}

TAlphaWidgetRaster::TSurfaceClaim::~TSurfaceClaim()
{
    auto& claims = Shared().Claims;
    if (const auto mine = m_size ? std::ranges::find(claims, *m_size) : claims.end(); mine != claims.end())
        claims.erase(mine);
}

TAlphaWidgetRaster::TAlphaWidgetRaster(TSize size) : m_claim(size), m_color(size), m_mask(size) {}

bool TAlphaWidgetRaster::Render(const TClockInstance& clock, TUtcTime now)
{
    if (m_color.IsEmpty())
        return false;
    TClockScene scene = TClockPainter::Compose(m_color.Size(), clock, now, TClockPaintMode::Desktop, DesignDpi);
    if (scene == m_shown)
        return false;

    TBitmap& surface = PaintingSurface();
    const TSize painted{m_color.Width() * Supersampling, m_color.Height() * Supersampling};
    PaintScene(scene, surface, painted, TScenePass::Color);
    ReduceTopLeft(surface, m_color);
    if (IsOwnMask(scene)) {
        ApplyCoverage(m_color, m_color);
    } else { // GDI knows no alpha, so the coverage is painted as a picture of its own.
        if (TClockScene silhouette = SilhouetteOf(scene); silhouette != m_masked) {
            PaintScene(silhouette, surface, painted, TScenePass::Mask);
            ReduceTopLeft(surface, m_mask);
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
