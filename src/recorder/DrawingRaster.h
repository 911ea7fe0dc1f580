// Turns a drawing into premultiplied pixels. The finished commands are kept as a picture, so following the mouse
// costs the same however much has been drawn, and so does a command that drops out of a full drawing: only where it
// lay is painted again, from the coverage kept for each finished command.
#pragma once

#include "platform/Bitmap.h"
#include "recorder/Drawing.h"
#include "recorder/InkCoverage.h"

#include <unordered_map>

class TDrawingRaster {
public:
    explicit TDrawingRaster(TSize size);

    const TBitmap& Picture() const { return m_picture; }

    // Paints everything anew. With catchMouse no pixel is wholly transparent, which is what a layered window needs to
    // get the mouse.
    void Replay(const TDrawing& drawing, bool catchMouse);
    // Takes the oldest command off the picture once the drawing has dropped it. Call it before the next Preview.
    void Forget(const TDrawCommand& gone, const TDrawing& drawing);
    // Shows the command in progress over the finished ones, in place of its earlier shape.
    void Preview(const TDrawCommand& command);
    // The command previewed last is finished.
    void KeepPreview();

private:
    // The finished commands within the area, over blank.
    void Repaint(const TDrawing& drawing, const TRect& area);
    const TInkCoverage& CoverageOf(const TDrawCommand& command);
    const TInkCoverage& Keep(uint64_t id, TInkCoverage coverage);
    TInkCoverage Rasterize(const TDrawCommand& command);
    void Ink(const TDrawCommand& command, const TInkCoverage& coverage, TBitmap& target, const TRect& area) const;

    TBitmap m_mask, m_finished, m_picture;
    TRect m_previewArea;
    std::optional<std::pair<uint64_t, TInkCoverage>> m_preview; // The command's id and its last shape.
    std::unordered_map<uint64_t, TInkCoverage> m_kept;          // By the ids of finished commands.
    size_t m_keptBytes = 0;
    TInkCoverage m_unkept; // One that did not fit.
    TPixel m_blank = 0;
};
