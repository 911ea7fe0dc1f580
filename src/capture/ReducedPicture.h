// The pinned picture below 100 %: reduced by area average once, and afterwards only where it changes.
#pragma once

#include "forms/Canvas.h"

class TReducedPicture {
public:
    // Draws the image into the area, reduced when the area is smaller. A picture of another size or revision is
    // reduced anew as a whole; otherwise only the parts reported since the last draw are.
    void Draw(TCanvas& canvas, const TRect& area, const TBitmap& image, int64_t revision);
    // These image pixels have changed, within the same revision.
    void Changed(const TRect& imagePart) { m_stale = m_stale.Union(imagePart); }
    // The image has gone from one revision to the next without a change of its pixels.
    void Follow(int64_t previous, int64_t next)
    {
        if (m_revision == previous)
            m_revision = next;
    }

private:
    TBitmap m_picture;
    TSize m_imageSize;
    int64_t m_revision = -1;
    TRect m_stale; // In image pixels.
};
