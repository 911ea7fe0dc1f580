// One stroke of a drawing tool, from the press of the mouse button to its release. All in image pixels.
#pragma once

#include "forms/Canvas.h"

// In the order of the tool buttons and of their icons.
enum TAnnotationTool { atMove, atRectangle, atEllipse, atArrow, atPen, atHighlighter, atMosaic, atText, atEraser };

class TAnnotationStroke {
public:
    // It draws on the image. The base is the image as it is now, and the eraser brings the clean copy back.
    TAnnotationStroke(TBitmap& image, const TBitmap& base, const TBitmap& cleanCopy, TAnnotationTool tool, TPen pen,
                      TPoint start)
        : m_image(image), m_base(base), m_cleanCopy(cleanCopy), m_tool(tool), m_pen(pen), m_start(start), m_last(start)
    {}

    // Gives the area that has changed.
    TRect MoveTo(TPoint point);
    // Gives the area that has changed.
    TRect Finish();

private:
    TRect DrawSegment(TCanvas& canvas, TPoint to, TPen pen) const;
    TRect Highlight(TPoint to);
    TRect Erase(TPoint to);
    TRect PreviewShape(TPoint to);
    void DrawMosaic(const TRect& area);

    TBitmap& m_image;
    const TBitmap& m_base;
    const TBitmap& m_cleanCopy;
    TAnnotationTool m_tool;
    TPen m_pen;
    TPoint m_start, m_last;
    TRect m_preview; // Covers the shape that is on the image now.
};
