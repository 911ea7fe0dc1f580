// A clock as it looks on the desktop: no card, and soft edges over whatever lies behind it.
#pragma once

#include "clocks/WidgetRenderer.h"

class TAlphaWidgetRaster {
public:
    explicit TAlphaWidgetRaster(TSize size);

    // False when the clock looks as it did the last time, which costs no painting. Throws as TClockPainter::Render.
    bool Render(const TClockInstance& clock, TUtcTime now);
    // Premultiplied.
    const TBitmap& Picture() const { return m_color; }
    void Draw(TCanvas& canvas, const TRect& rect, int opacityPercent) const;

private:
    TBitmap m_color, m_mask;
    TClockScene m_shown, m_masked; // What m_color and m_mask hold.
};

// 0 to 100 percent as 0 to 255.
BYTE OpacityToAlpha(int percent);
