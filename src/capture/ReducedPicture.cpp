/*
 * Draws a bitmap into an area through a cached reduction, rebuilt when the size or revision
 * differs and otherwise patched where pixels were reported changed.
 */
#include "capture/ReducedPicture.h"

void TReducedPicture::Draw(TCanvas& canvas, const TRect& area, const TBitmap& image, int64_t revision)
{
    // Without a reduction the cache is dropped; its empty size then forces a full rebuild at the
    // next reduced draw.
    if (area.Width() > image.Width() || area.Height() > image.Height() || area.Size() == image.Size()) {
        m_picture = {};
        return canvas.StretchDraw(area, image);
    }
    if (m_picture.Size() != area.Size() || m_imageSize != image.Size() || m_revision != revision) {
        m_picture = ReduceBitmap(image, area.Size());
        m_imageSize = image.Size();
        m_revision = revision;
    } else if (!m_stale.IsEmpty()) {
        ReduceBitmapPart(image, m_picture, ReducedPart(image.Size(), area.Size(), m_stale));
    }
    m_stale = {};

    RECT clip{};
    const int clipping = GetClipBox(canvas.Dc(), &clip);
    // When the clip box cannot be read, the whole area is drawn.
    const TRect painted = clipping == NULLREGION ? TRect{}
                          : clipping == ERROR    ? area
                                                 : TRect::From(clip).Intersection(area);
    if (!painted.IsEmpty())
        canvas.Draw(painted.TopLeft(), m_picture, painted.Offset(-area.TopLeft()));
}
