#include "recorder/DrawingRaster.h"

#include "platform/Errors.h"

namespace {

constexpr TPixel FaintestPixel = 0x01000000;
constexpr uint32_t HighlighterStrength = 89; // Of 255.
constexpr int TextRise = 18;                 // Text starts this far above its point.
constexpr int TextHeight = 20;

TBitmap MakeCanvas(TSize size)
{
    try {
        return TBitmap{size};
    } catch (const EUserError&) {
        throw EUserError("无法分配绘图画布，请缩小录制区域");
    }
}

template <class TPixelType>
std::span<TPixelType> RowOf(std::span<TPixelType> pixels, int width, const TRect& area, int y)
{
    return pixels.subspan(static_cast<size_t>(y) * width + area.Left, area.Width());
}

void CopyArea(const TBitmap& from, TBitmap& to, const TRect& area)
{
    const auto source = from.Pixels();
    const auto target = to.Pixels();
    for (int y = area.Top; y < area.Bottom; ++y)
        std::ranges::copy(RowOf(source, from.Width(), area, y), RowOf(target, to.Width(), area, y).begin());
}

void FillArea(TBitmap& bitmap, const TRect& area, TPixel value)
{
    const auto pixels = bitmap.Pixels();
    for (int y = area.Top; y < area.Bottom; ++y)
        std::ranges::fill(RowOf(pixels, bitmap.Width(), area, y), value);
}

// The ink is opaque.
TPixel BlendOver(TPixel under, TPixel ink, uint32_t alpha)
{
    const auto channel = [&](int shift) {
        return ((ink >> shift & 0xFF) * alpha + (255 - alpha) * (under >> shift & 0xFF)) / 255 << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

TRect StrokeArea(const TDrawCommand& command)
{
    TRect area;
    for (const TPoint point : command.Points)
        area = area.Union(Box(point, {1, 1}));
    return area.Inflated(std::max(command.Width + 3, TextRise));
}

} // namespace

TDrawingRaster::TDrawingRaster(TSize size)
    : m_mask(MakeCanvas(size)), m_finished(MakeCanvas(size)), m_picture(MakeCanvas(size))
{}

void TDrawingRaster::Replay(const TDrawing& drawing, bool catchMouse)
{
    m_blank = catchMouse ? FaintestPixel : 0;
    const auto& commands = drawing.Commands();
    const auto finishedEnd = commands.end() - (drawing.InProgress() ? 1 : 0);
    FillArea(m_finished, m_finished.Bounds(), m_blank);
    for (auto command = commands.begin(); command != finishedEnd; ++command)
        Paint(*command, m_finished);
    CopyArea(m_finished, m_picture, m_picture.Bounds());
    m_previewArea = {};
    if (drawing.InProgress())
        Preview(commands.back());
}

void TDrawingRaster::Preview(const TDrawCommand& command)
{
    CopyArea(m_finished, m_picture, m_previewArea);
    m_previewArea = Paint(command, m_picture);
}

void TDrawingRaster::KeepPreview()
{
    CopyArea(m_picture, m_finished, std::exchange(m_previewArea, {}));
}

TRect TDrawingRaster::Paint(const TDrawCommand& command, TBitmap& target)
{
    if (command.Kind == TOverlayShape::None) {
        FillArea(target, target.Bounds(), m_blank);
        return target.Bounds();
    }
    const TRect area = PaintMask(command);
    const TPixel ink = ToPixel(command.Color);
    const uint32_t strength = command.Kind == TOverlayShape::Highlighter ? HighlighterStrength : 255;
    const auto mask = m_mask.Pixels(), pixels = target.Pixels();
    for (int y = area.Top; y < area.Bottom; ++y) {
        auto pixel = RowOf(pixels, target.Width(), area, y).begin();
        for (const TPixel maskPixel : RowOf(mask, target.Width(), area, y)) {
            if (const uint32_t coverage = maskPixel & 0xFF)
                *pixel =
                    command.Kind == TOverlayShape::Eraser ? m_blank : BlendOver(*pixel, ink, coverage * strength / 255);
            ++pixel;
        }
    }
    return area;
}

TRect TDrawingRaster::PaintMask(const TDrawCommand& command)
{
    const bool isText = command.Kind == TOverlayShape::Number || command.Kind == TOverlayShape::Text;
    const TPoint start = command.Points.front();
    TCanvas canvas{m_mask};
    TRect area = StrokeArea(command);
    if (isText) {
        canvas.SetFont({.Name = "Arial", .Height = TextHeight, .Quality = ANTIALIASED_QUALITY});
        area = area.Union(Box(start, canvas.TextSize(command.Text)).Inflated(2));
    }
    area = area.Intersection(m_mask.Bounds());
    FillArea(m_mask, area, 0);
    if (isText)
        canvas.Text(start - TPoint{0, TextRise}, command.Text, White);
    else
        DrawOverlayShape(canvas.Dc(), command.Kind, command.Width, command.Points);
    return area;
}
