#include "recorder/DrawingRaster.h"

#include "platform/Errors.h"

#include <unordered_set>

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

bool IsClear(const TDrawCommand& command)
{
    return command.Kind == TOverlayShape::None;
}

} // namespace

TDrawingRaster::TDrawingRaster(TSize size)
    : m_mask(MakeCanvas(size)), m_finished(MakeCanvas(size)), m_picture(MakeCanvas(size))
{}

void TDrawingRaster::Replay(const TDrawing& drawing, bool catchMouse)
{
    m_blank = catchMouse ? FaintestPixel : 0;
    // Undone commands go too: should they be redone, they are kept again.
    std::unordered_set<uint64_t> held;
    for (const auto& command : drawing.Commands())
        held.insert(command.Id);
    std::erase_if(m_kept, [&](const auto& kept) {
        const bool gone = !held.contains(kept.first);
        m_keptBytes -= gone ? kept.second.Bytes() : 0;
        return gone;
    });
    Repaint(drawing, m_finished.Bounds());
    CopyArea(m_finished, m_picture, m_picture.Bounds());
    m_previewArea = {};
    m_preview.reset();
    if (drawing.InProgress())
        Preview(drawing.Commands().back());
}

void TDrawingRaster::Forget(const TDrawCommand& gone, const TDrawing& drawing)
{
    // The oldest goes, so a clear leaves blank over blank.
    if (IsClear(gone))
        return;
    const auto found = m_kept.find(gone.Id);
    const TRect area = found != m_kept.end() ? found->second.Area() : Rasterize(gone).Area();
    if (found != m_kept.end()) {
        m_keptBytes -= found->second.Bytes();
        m_kept.erase(found);
    }
    Repaint(drawing, area);
    CopyArea(m_finished, m_picture, area);
}

void TDrawingRaster::Preview(const TDrawCommand& command)
{
    CopyArea(m_finished, m_picture, m_previewArea);
    m_preview.reset();
    m_previewArea = m_picture.Bounds();
    if (IsClear(command))
        return Ink(command, {}, m_picture, m_previewArea);
    auto coverage = Rasterize(command);
    m_previewArea = coverage.Area();
    Ink(command, coverage, m_picture, m_previewArea);
    m_preview.emplace(command.Id, std::move(coverage));
}

void TDrawingRaster::KeepPreview()
{
    CopyArea(m_picture, m_finished, std::exchange(m_previewArea, {}));
    if (m_preview)
        Keep(m_preview->first, std::move(m_preview->second));
    m_preview.reset();
}

void TDrawingRaster::Repaint(const TDrawing& drawing, const TRect& area)
{
    const auto& commands = drawing.Commands();
    const auto end = commands.end() - (drawing.InProgress() ? 1 : 0);
    // A clear hides everything before it.
    const auto lastClear = std::find_if(std::make_reverse_iterator(end), commands.rend(), IsClear);
    FillArea(m_finished, area, m_blank);
    for (auto command = lastClear.base(); command != end; ++command)
        Ink(*command, CoverageOf(*command), m_finished, area);
}

const TInkCoverage& TDrawingRaster::CoverageOf(const TDrawCommand& command)
{
    if (const auto found = m_kept.find(command.Id); found != m_kept.end())
        return found->second;
    return Keep(command.Id, Rasterize(command));
}

const TInkCoverage& TDrawingRaster::Keep(uint64_t id, TInkCoverage coverage)
{
    // As much as one more canvas: more than 200 strokes need, unless they fill the region.
    const size_t mostBytes = size_t{sizeof(TPixel)} * m_finished.Width() * m_finished.Height();
    if (m_keptBytes + coverage.Bytes() > mostBytes)
        return m_unkept = std::move(coverage);
    m_keptBytes += coverage.Bytes();
    return m_kept.insert_or_assign(id, std::move(coverage)).first->second;
}

TInkCoverage TDrawingRaster::Rasterize(const TDrawCommand& command)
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
    return TInkCoverage::FromMask(m_mask, area);
}

void TDrawingRaster::Ink(const TDrawCommand& command, const TInkCoverage& coverage, TBitmap& target,
                         const TRect& area) const
{
    if (IsClear(command))
        return FillArea(target, area, m_blank);
    const TPixel ink = ToPixel(command.Color);
    const uint32_t strength = command.Kind == TOverlayShape::Highlighter ? HighlighterStrength : 255;
    const auto pixels = target.Pixels();
    coverage.ForEachRun(area, [&](int y, int x, std::span<const uint8_t> coverages) {
        TPixel* pixel = &pixels[static_cast<size_t>(y) * target.Width() + x];
        for (const uint32_t value : coverages) {
            if (value)
                *pixel =
                    command.Kind == TOverlayShape::Eraser ? m_blank : BlendOver(*pixel, ink, value * strength / 255);
            ++pixel;
        }
    });
}
