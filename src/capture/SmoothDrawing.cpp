/*
 * Draws antialiased text and shapes, mostly through GDI+. The shape function first collects its
 * outline in one path and then strokes it once. Integer points are converted to floating point on
 * the way. Both functions that take a device context call StartGdiPlus() before they create any
 * GDI+ object, an order that must be kept.
 */
#include "capture/SmoothDrawing.h"

#include "capture/GdiPlus.h"
#include "platform/Text.h"

namespace {

Gdiplus::PointF ToPointF(TPoint point)
{
    return {static_cast<float>(point.X), static_cast<float>(point.Y)};
}

void AddPolyline(Gdiplus::GraphicsPath& path, std::span<const TPoint> points)
{
    std::vector<Gdiplus::PointF> corners(points.size());
    std::ranges::transform(points, corners.begin(), ToPointF);
    path.AddLines(corners.data(), static_cast<int>(corners.size()));
}

// Adds two strokes that run back from the tip, each 0.5 radians off the shaft. For a tail at (0,
// 0) and a tip at (100, 0) they end near (89.5, 5.8) and (89.5, -5.8). The length is fixed and
// does not grow with the pen.
void AddArrowHead(Gdiplus::GraphicsPath& path, TPoint tail, TPoint tip)
{
    constexpr double Length = 12, Spread = 0.5;
    const double direction = std::atan2(tip.Y - tail.Y, tip.X - tail.X);
    for (const double angle : {direction - Spread, direction + Spread}) {
        // Without a new figure, GDI+ would join this stroke to the end of the previous one by an
        // extra line.
        path.StartFigure();
        path.AddLine(ToPointF(tip), {static_cast<float>(tip.X - Length * std::cos(angle)),
                                     static_cast<float>(tip.Y - Length * std::sin(angle))});
    }
}

} // namespace

void DrawGdipText(HDC dc, std::string_view text, const TRect& rect, int size, TColor color, std::string_view fontName,
                  bool rightAligned)
{
    StartGdiPlus();
    const Gdiplus::FontFamily family{Widen(fontName).c_str()};
    // A font family that is not installed draws nothing; no other is put in its place.
    if (!family.IsAvailable())
        return;
    // The size is in pixels, so the device's resolution does not alter it.
    const Gdiplus::Font font{&family, static_cast<float>(size), Gdiplus::FontStyleRegular, Gdiplus::UnitPixel};
    Gdiplus::StringFormat format{Gdiplus::StringFormat::GenericTypographic()};
    // The typographic format drops a line that does not fit wholly, and would wrap a long one.
    format.SetFormatFlags((format.GetFormatFlags() & ~Gdiplus::StringFormatFlagsLineLimit) |
                          Gdiplus::StringFormatFlagsNoWrap);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetAlignment(rightAligned ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
    const Gdiplus::SolidBrush brush{OpaqueColor(color)};
    const auto wide = Widen(text);

    Gdiplus::Graphics graphics{dc};
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics.DrawString(wide.c_str(), static_cast<int>(wide.size()), &font, ToRectF(rect), &format, &brush);
}

void FillSmoothEllipse(TCanvas& canvas, const TRect& rect, TColor color)
{
    // Not GDI+'s: Wine's fills an ellipse as a polygon of whole pixels.
    canvas.SmoothRoundRect(rect, std::min(rect.Width(), rect.Height()), color);
}

void DrawOverlayShape(HDC dc, TOverlayShape kind, int penWidth, std::span<const TPoint> points)
{
    // A single point draws nothing, and an empty span must not reach front() and back().
    if (points.size() < 2)
        return;
    StartGdiPlus();
    const TPoint first = points.front(), last = points.back();
    Gdiplus::GraphicsPath path;
    // The freehand kinds follow all the points; the others use only the first and the last,
    // whatever lies between.
    switch (kind) {
    case TOverlayShape::Pen:
    case TOverlayShape::Highlighter:
    case TOverlayShape::Eraser:
        AddPolyline(path, points);
        break;
    case TOverlayShape::Line:
    case TOverlayShape::Arrow:
        path.AddLine(ToPointF(first), ToPointF(last));
        if (kind == TOverlayShape::Arrow)
            AddArrowHead(path, first, last);
        break;
    case TOverlayShape::Rectangle:
        path.AddRectangle(ToRectF(RectBetween(first, last)));
        break;
    case TOverlayShape::Ellipse:
        path.AddEllipse(ToRectF(RectBetween(first, last)));
        break;
    default:
        return;
    }
    Gdiplus::Graphics graphics{dc};
    // The stroke is White for each kind; the caller chooses only its width.
    StrokeSmoothPath(graphics, path, White, static_cast<float>(penWidth));
}
