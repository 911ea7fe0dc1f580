/*
 * Paints a clock scene, a list of shapes, into a bitmap in list order. One TShapePainter visits
 * the shapes and carries the clip from each to the next. The mask pass paints the same shapes in
 * white instead of their own colours. Glows and card images are blended pixel by pixel, the glow
 * through a blurred mask of its text that is kept for reuse.
 */
#include "clocks/ClockScene.h"

#include "clocks/CardImage.h"
#include "clocks/SpanPainter.h"

namespace {

constexpr unsigned FullCoverage = 255;

// Blends each colour channel linearly, with a coverage from 0 to 255. Below 100, above 200 and
// coverage 51 give (200 * 51 + 100 * 204) / 255 = 120. The result's high byte is zero.
TPixel Mix(TPixel below, TPixel above, unsigned coverage)
{
    const auto channel = [&](int shift) {
        return ((above >> shift & 0xFF) * coverage + (below >> shift & 0xFF) * (FullCoverage - coverage)) / FullCoverage
               << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void PaintText(TCanvas& canvas, const TTextShape& shape, TColor color)
{
    canvas.SetFont(shape.Font);
    SetTextColor(canvas.Dc(), color);
    // Without advances GDI spaces the characters by the font's own widths.
    ExtTextOutW(canvas.Dc(), shape.TopLeft.X, shape.TopLeft.Y, 0, nullptr, shape.Text.c_str(),
                static_cast<UINT>(shape.Text.size()), shape.Advances.empty() ? nullptr : shape.Advances.data());
}

// Each value becomes the mean of those within the radius in its row. The result is transposed, so that a second
// call blurs the columns and turns the picture back.
std::vector<uint8_t> BlurRowsTransposed(const std::vector<uint8_t>& values, int width, int radius)
{
    const size_t height = values.size() / width;
    std::vector<uint8_t> blurred(values.size());
    std::vector<unsigned> sums(width + 1);
    for (size_t y = 0; y < height; ++y) {
        // Running totals make the cost independent of the radius: sums[to] - sums[from] is the sum
        // of the values from `from` up to, but not including, `to`. sums[0] stays zero.
        for (int x = 0; x < width; ++x)
            sums[x + 1] = sums[x] + values[y * width + x];
        for (int x = 0; x < width; ++x) {
            // At the ends the window shrinks and the divisor with it, so edges do not darken. In
            // the row 10, 20, 30 with radius 1, the first value becomes 30 / 2 = 15 and the second
            // 60 / 3 = 20.
            const int from = std::max(x - radius, 0), to = std::min(x + radius + 1, width);
            if (const unsigned sum = sums[to] - sums[from])
                blurred[x * height + y] = static_cast<uint8_t>(sum / (to - from));
        }
    }
    return blurred;
}

std::vector<uint8_t> MakeGlowMask(const TGlowShape& glow, TSize size)
{
    constexpr int BlurPasses = 3; // Three box blurs come close to a Gaussian one.
    TBitmap text{size};
    TCanvas canvas{text};
    PaintText(canvas, glow.Text, White);
    const auto pixels = text.Pixels();
    std::vector<uint8_t> mask(pixels.begin(), pixels.end()); // The blue bytes.
    // The inner call returns rows as long as the picture is high, so the outer one takes the
    // height as its width.
    for (int pass = 0; pass < BlurPasses; ++pass)
        mask = BlurRowsTransposed(BlurRowsTransposed(mask, size.Width, glow.Radius), size.Height, glow.Radius);
    return mask;
}

// The blur is costly, and the same one is asked for by both passes and by a second's worth of frames.
const std::vector<uint8_t>& GlowMask(const TGlowShape& glow, TSize size)
{
    static struct TGlowMask {
        TGlowShape Key;
        TSize Size;
        std::vector<uint8_t> Mask;
    } last;
    // Only the last mask is kept, so the returned reference holds its contents until a call with
    // another glow or size.
    if (last.Size != size || last.Key != glow)
        last = {glow, size, MakeGlowMask(glow, size)};
    return last.Mask;
}

class TShapePainter {
public:
    // The clip is kept in m_clip as well as in the canvas, because TSpanPainter is handed it for
    // each shape.
    TShapePainter(TBitmap& surface, TSize size, TScenePass pass)
        : m_surface(surface), m_canvas(surface), m_pass(pass), m_size(size), m_clip(Box({}, size))
    {
        m_canvas.Clip(m_clip);
    }

    void operator()(const TRoundRectShape& shape)
    {
        m_canvas.RoundRect(shape.Bounds, shape.Corner, MaskColour(shape.Color), NoOutline);
    }

    void operator()(const TEllipseShape& shape)
    {
        TSpanPainter{m_surface, m_clip}.Ellipse(shape.Bounds, shape.Fill ? TFill{MaskColour(*shape.Fill)} : NoFill,
                                                shape.Outline ? TOutline{MaskPen(*shape.Outline)} : NoOutline);
    }

    void operator()(const TLineShape& shape)
    {
        TSpanPainter{m_surface, m_clip}.Line(shape.From, shape.To, MaskPen(shape.Pen));
    }
    void operator()(const TPolygonShape& shape) { m_canvas.Polygon(shape.Points, MaskColour(shape.Color), NoOutline); }
    void operator()(const TTextShape& shape) { PaintText(m_canvas, shape, MaskColour(shape.Color)); }
    void operator()(const TClipShape& shape)
    {
        // A clip can only narrow the one before it and applies to the shapes after it, so the
        // order of the scene matters.
        m_clip = m_clip.Intersection(shape.Bounds);
        m_canvas.Clip(m_clip);
    }

    void operator()(const TGlowShape& shape)
    {
        const auto& mask = GlowMask(shape, m_size);
        const TPixel glow = ToPixel(MaskColour(shape.Color));
        const auto pixels = m_surface.Pixels();
        for (int y = 0; y < m_size.Height; ++y) {
            // Mask and surface have separate row lengths, as the surface may be wider than the
            // painted size.
            const uint8_t* coverage = &mask[static_cast<size_t>(y) * m_size.Width];
            TPixel* row = &pixels[static_cast<size_t>(y) * m_surface.Width()];
            for (int x = 0; x < m_size.Width; ++x) {
                if (coverage[x])
                    row[x] = Mix(row[x], glow, coverage[x]);
            }
        }
    }

    void operator()(const TCardImageShape& shape)
    {
        const TBitmap& image = CardImage();
        const auto source = image.Pixels();
        const auto pixels = m_surface.Pixels();
        // Only the visible part is painted, but source positions are taken from the whole box, so
        // a cut-off picture is not squeezed. With an image 200 wide in a box 100 wide, the column
        // 30 from the left reads source column 60.
        const TRect &box = shape.Bounds, visible = box.Intersection(Box({}, m_size));
        for (int y = visible.Top; y < visible.Bottom; ++y) {
            const TPixel* row = &source[(y - box.Top) * image.Height() / box.Height() * image.Width()];
            for (int x = visible.Left; x < visible.Right; ++x) {
                const TPixel above = row[(x - box.Left) * image.Width() / box.Width()];
                TPixel& below = pixels[size_t(y) * m_surface.Width() + x];
                // The image's high byte serves as coverage in both passes, so the mask takes on
                // its transparency.
                below = Mix(below, ToPixel(MaskColour(ToColor(above))), above >> 24);
            }
        }
    }

private:
    // GDI would take a stored colour's high byte for a palette flag.
    TColor MaskColour(TColor color) const { return m_pass == TScenePass::Mask ? White : color & White; }
    TPen MaskPen(const TPen& pen) const { return {MaskColour(pen.Color), pen.Width, pen.Cap}; }

    TBitmap& m_surface;
    TCanvas m_canvas;
    TScenePass m_pass;
    TSize m_size;
    TRect m_clip;
};

} // namespace

TClockScene SilhouetteOf(const TClockScene& scene)
{
    const auto first = scene.Shapes.begin();
    // Without a SilhouetteEnd the silhouette consists of every shape.
    return {scene.Background, {first, first + scene.SilhouetteEnd.value_or(scene.Shapes.size())}};
}

bool IsOwnMask(const TClockScene& scene)
{
    // White text looks the same in both passes and a clip paints nothing, so one picture can serve
    // as both. Any other shape gives false, even a white one, and an empty scene gives true.
    return std::ranges::all_of(scene.Shapes, [](const TClockShape& shape) {
        const auto* text = std::get_if<TTextShape>(&shape);
        return text ? text->Color == White : std::holds_alternative<TClipShape>(shape);
    });
}

void PaintScene(const TClockScene& scene, TBitmap& surface, TScenePass pass)
{
    PaintScene(scene, surface, surface.Size(), pass);
}

void PaintScene(const TClockScene& scene, TBitmap& surface, TSize size, TScenePass pass)
{
    TCanvas{surface}.FillRect(Box({}, size), scene.Background);
    // One painter serves the whole loop, since a clip shape has to affect those that follow.
    TShapePainter painter{surface, size, pass};
    for (const auto& shape : scene.Shapes)
        std::visit(painter, shape);
}
