// A clock as it looks on the desktop: no card, and soft edges over whatever lies behind it.
#pragma once

#include "clocks/WidgetRenderer.h"

#include <optional>
#include <utility>

class TAlphaWidgetRaster {
public:
    explicit TAlphaWidgetRaster(TSize size);

    // False when the clock looks as it did the last time, which costs no painting. Throws as TClockPainter::Render.
    bool Render(const TClockInstance& clock, TUtcTime now);
    // Premultiplied.
    const TBitmap& Picture() const { return m_color; }
    void Draw(TCanvas& canvas, const TRect& rect, int opacityPercent) const;

private:
    // While it lives, the painting surface that all rasters of the thread share is large enough for this size.
    class TSurfaceClaim {
    public:
        explicit TSurfaceClaim(TSize pictureSize);
        TSurfaceClaim(TSurfaceClaim&& other) noexcept : m_size(std::exchange(other.m_size, std::nullopt)) {}
        TSurfaceClaim& operator=(TSurfaceClaim&&) = delete;
        ~TSurfaceClaim();

    private:
        std::optional<TSize> m_size;
    };

    TSurfaceClaim m_claim;
    TBitmap m_color, m_mask;
    TClockScene m_shown, m_masked; // What m_color and m_mask hold.
};

// 0 to 100 percent as 0 to 255.
BYTE OpacityToAlpha(int percent);
