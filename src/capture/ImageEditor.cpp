/*
 * Keeps an image under annotation as a chain of snapshots, each with the annotated picture, a
 * clean copy and the screen origin. New states enter through PushHistory, which puts the present
 * one on the undo list and empties the redo list; Travel moves states between the two lists. A
 * running stroke is finished before m_state is replaced, because it was begun on that state's
 * image.
 */
#include "capture/ImageEditor.h"

#include "platform/Errors.h"
#include "platform/Text.h"

namespace {

size_t HistoryLimit(const TBitmap& image)
{
    constexpr int64_t MemoryBudget = 64 << 20, BytesPerPixel = 6, MostSteps = 20;
    // At 1920 × 1080 a step counts as about 12.4 million bytes, so 5 steps fit; small images stop
    // at 20, and huge ones still get one.
    return std::clamp<int64_t>(MemoryBudget / std::max<int64_t>(1, image.Bounds().Area() * BytesPerPixel), 1,
                               MostSteps);
}

std::shared_ptr<const TBitmap> Shared(TBitmap bitmap)
{
    return std::make_shared<const TBitmap>(std::move(bitmap));
}

TPixel Greyed(TPixel pixel)
{
    constexpr TPixel To16Bits = 257;
    // The weights add up to 100. White gives 25500, then 65535 after the scaling, and the shift
    // makes that 255, so white stays white.
    const TPixel weighted = 30 * (pixel >> 16 & 0xFF) + 59 * (pixel >> 8 & 0xFF) + 11 * (pixel & 0xFF);
    return (pixel & OpaqueAlpha) | (weighted * To16Bits / 100 >> 8) * 0x010101;
}

TBitmap Transformed(const TBitmap& source, TImageTransform transform)
{
    const size_t width = source.Width(), height = source.Height();
    const bool rotating = transform == TImageTransform::RotateClockwise;
    TBitmap result{rotating ? TSize{source.Height(), source.Width()} : source.Size()};
    const auto from = source.Pixels();
    const auto to = result.Pixels();
    for (size_t y = 0; y < height; ++y) {
        const auto row = from.subspan(y * width, width);
        switch (transform) {
        case TImageTransform::RotateClockwise:
            // In an image 3 wide and 2 high, the top left pixel goes to index 1, the top right of
            // a result 2 wide.
            for (size_t x = 0; x < width; ++x)
                to[x * height + (height - 1 - y)] = row[x];
            break;
        case TImageTransform::MirrorLeftRight:
            std::ranges::reverse_copy(row, &to[y * width]);
            break;
        case TImageTransform::MirrorTopBottom:
            std::ranges::copy(row, &to[(height - 1 - y) * width]);
            break;
        case TImageTransform::Grey:
            std::ranges::transform(row, &to[y * width], Greyed);
            break;
        }
    }
    return result;
}

} // namespace

// The clone is made before the bitmap is moved away, an order that the braces guarantee.
TImageEditor::TImageEditor(TBitmap bitmap, TPoint origin) : m_state{bitmap.Clone(), Shared(std::move(bitmap)), origin}
{}

void TImageEditor::BeginStroke(TAnnotationTool tool, TPoint point)
{
    if (tool == atMove || tool == atText)
        return;
    BeginDrawing();
    // BeginDrawing has just put the picture as it was before the stroke at the back of the undo
    // list.
    m_stroke.emplace(m_state.Image, m_undoList.back().Image, *m_state.CleanCopy, tool, TPen{Color, Width}, point);
}

TRect TImageEditor::EndStroke()
{
    const TRect changed = m_stroke ? m_stroke->Finish() : TRect{};
    m_stroke.reset();
    return changed;
}

void TImageEditor::DrawTextAt(TPoint point, std::string_view text)
{
    if (Trim(text).empty())
        return;
    BeginDrawing();
    TCanvas canvas{m_state.Image};
    canvas.SetFont({.Height = PointsToPixels(std::max(14, 5 * Width))});
    canvas.Text(point, text, Color);
}

void TImageEditor::ApplyTransform(TImageTransform transform)
{
    EndStroke();
    PushHistory({Transformed(Image(), transform), Shared(Transformed(*m_state.CleanCopy, transform)), m_state.Origin});
}

void TImageEditor::ReplaceImage(TBitmap bitmap)
{
    EndStroke();
    PushHistory({bitmap.Clone(), Shared(std::move(bitmap)), m_state.Origin});
}

void TImageEditor::ChangeViewport(TBitmap backdrop, const TRect& rect)
{
    if (backdrop.Size() != rect.Size())
        throw EUserError("Invalid screenshot viewport");
    EndStroke();
    TBitmap image = backdrop.Clone();
    // An image at (100, 100) lands at (20, 10) in a rectangle that starts at (80, 90). The clean
    // copy gets the same offset, so the two stay aligned.
    TCanvas{image}.Draw(m_state.Origin - rect.TopLeft(), Image());
    TCanvas{backdrop}.Draw(m_state.Origin - rect.TopLeft(), *m_state.CleanCopy);
    PushHistory({std::move(image), Shared(std::move(backdrop)), rect.TopLeft()});
}

void TImageEditor::PushHistory(TImageEditSnapshot next)
{
    ++m_revision;
    m_redoList.clear();
    m_undoList.push_back(std::exchange(m_state, std::move(next)));
    // The limit is at least 1, so the step just pushed survives and back() stays valid.
    while (m_undoList.size() > HistoryLimit(m_undoList.back().Image))
        m_undoList.pop_front();
}

void TImageEditor::BeginDrawing()
{
    EndStroke();
    PushHistory({Image().Clone(), m_state.CleanCopy, m_state.Origin});
}

void TImageEditor::Travel(THistory& from, THistory& to)
{
    if (from.empty())
        return;
    EndStroke();
    ++m_revision;
    to.push_back(std::exchange(m_state, std::move(from.back())));
    from.pop_back();
}
