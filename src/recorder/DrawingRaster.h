// Turns a drawing into premultiplied pixels. The finished commands are kept as a picture, so following the mouse
// costs the same however much has been drawn.
#pragma once

#include "platform/Bitmap.h"
#include "recorder/Drawing.h"

class TDrawingRaster {
public:
    explicit TDrawingRaster(TSize size);

    const TBitmap& Picture() const { return m_picture; }

    // Paints everything anew. With catchMouse no pixel is wholly transparent, which is what a layered window needs to
    // get the mouse.
    void Replay(const TDrawing& drawing, bool catchMouse);
    // Shows the command in progress over the finished ones, in place of its earlier shape.
    void Preview(const TDrawCommand& command);
    // The command previewed last is finished.
    void KeepPreview();

private:
    // These give the area that may have changed.
    TRect Paint(const TDrawCommand& command, TBitmap& target);
    TRect PaintMask(const TDrawCommand& command);

    TBitmap m_mask, m_finished, m_picture;
    TRect m_previewArea;
    TPixel m_blank = 0;
};
