/*
 * Builds cursor files in memory by resampling pictures. A sampler turns positions in a source
 * picture into colours multiplied by alpha, Render asks for one such colour per target pixel and
 * stores it with straight alpha, and the result is wrapped as a PNG behind a cursor header. An
 * animated cursor is a RIFF container whose frames are complete cursor files. Nothing here touches
 * the disk or keeps state between calls.
 */
#include "pointers/CursorFiles.h"

#include "forms/ImageFiles.h"
#include "pointers/CursorRoles.h"

#include <numbers>

namespace {

constexpr uint32_t FrameCount = 12;
constexpr double SymbolCentre = 22; // In pixels of the picture, on both axes.

// Blue, green and red, 0 to 255, multiplied by alpha, 0 to 1: transparent pixels then lend a mix no colour.
struct TSample {
    std::array<double, 3> Channels{};
    double Alpha = 0;
};

// Pixel centres lie at halves. What is outside the picture is transparent.
class TSampler {
public:
    // The span does not own the pixels, so the picture must outlive the sampler.
    explicit TSampler(const TBitmap& picture) : m_pixels(picture.Pixels()), m_bounds(picture.Bounds()) {}

    TSample SampleBilinear(double x, double y) const
    {
        // The upper left of the four pixels whose centres surround the position. An x of 10.2
        // gives pixel 9, whose centre 9.5 earns it a weight of 0.3, and its neighbour 10 gets 0.7.
        const TPoint first{static_cast<int>(std::floor(x - 0.5)), static_cast<int>(std::floor(y - 0.5))};
        TSample sample;
        for (const TPoint at : {first, first + TPoint{1, 0}, first + TPoint{0, 1}, first + TPoint{1, 1}}) {
            // The weight of a skipped pixel is not made up for, so an opaque picture fades at its
            // rim: at x = 0.25 only pixel 0 counts, with 0.75.
            if (!m_bounds.Contains(at))
                continue;
            const TPixel pixel = m_pixels[at.Y * m_bounds.Width() + at.X];
            const double weight = (1 - std::abs(at.X + 0.5 - x)) * (1 - std::abs(at.Y + 0.5 - y)) * (pixel >> 24) / 255;
            for (size_t i = 0; i < sample.Channels.size(); ++i)
                sample.Channels[i] += weight * (pixel >> 8 * i & 0xFF);
            sample.Alpha += weight;
        }
        return sample;
    }

private:
    std::span<const TPixel> m_pixels;
    TRect m_bounds;
};

TSample CompositeOver(TSample top, const TSample& bottom)
{
    // A top with an alpha of 0.25 lets three quarters of the bottom through.
    const double through = 1 - top.Alpha;
    for (size_t i = 0; i < top.Channels.size(); ++i)
        top.Channels[i] += through * bottom.Channels[i];
    top.Alpha += through * bottom.Alpha;
    return top;
}

TPixel StraightPixel(const TSample& sample)
{
    const auto byte = [](double value) { return static_cast<TPixel>(std::clamp(Round(value), 0, 255)); };
    TPixel pixel = byte(255 * sample.Alpha) << 24;
    // An alpha that rounds to 0 leaves the whole pixel 0 and skips the loop, which also keeps the
    // division away from an alpha of zero.
    for (size_t i = 0; pixel != 0 && i < sample.Channels.size(); ++i)
        pixel |= byte(sample.Channels[i] / sample.Alpha) << 8 * i;
    return pixel;
}

// Asks for the colour at each pixel's centre, in coordinates of the source.
TBitmap Render(TSize source, TSize size, const std::function<TSample(double x, double y)>& colorAt)
{
    TBitmap target{size};
    TPixel* pixel = target.Pixels().data();
    for (int y = 0; y < size.Height; ++y) {
        for (int x = 0; x < size.Width; ++x)
            *pixel++ =
                StraightPixel(colorAt(source.Width * (x + 0.5) / size.Width, source.Height * (y + 0.5) / size.Height));
    }
    return target;
}

// Both formats are little-endian, like Windows.
template <class TNumber>
std::string Bytes(std::initializer_list<TNumber> numbers)
{
    return {reinterpret_cast<const char*>(numbers.begin()), numbers.size() * sizeof(TNumber)};
}

std::string CursorFile(const TBitmap& image, TPoint hotspot)
{
    constexpr uint16_t CursorType = 2, ImageCount = 1;
    constexpr uint32_t HeaderSize = 22;
    // The width stands for both sides, so the image must be square, and its side must fit a byte.
    const auto side = static_cast<uint8_t>(image.Width());
    const auto inPixels = [side](int onGrid) {
        // A hotspot of 20 becomes 15 at a side of 30. The limit keeps the hotspot inside the
        // image.
        return static_cast<uint16_t>(std::min(Round(1.0 * onGrid * side / CursorGrid), side - 1));
    };
    const std::string png = EncodePng(image, TPngAlpha::Straight);
    return Bytes<uint16_t>({0, CursorType, ImageCount}) + Bytes<uint8_t>({side, side, 0, 0}) +
           Bytes({inPixels(hotspot.X), inPixels(hotspot.Y)}) + Bytes({static_cast<uint32_t>(png.size()), HeaderSize}) +
           png;
}

std::string RiffChunk(const std::string& id, const std::string& data)
{
    // The size does not count the zero that pads odd data to the even length RIFF asks for.
    return id + Bytes({static_cast<uint32_t>(data.size())}) + data + std::string(data.size() % 2, '\0');
}

} // namespace

TBitmap ResamplePicture(const TBitmap& picture, TSize size)
{
    const TSampler sampler{picture};
    return Render(picture.Size(), size, [&](double x, double y) { return sampler.SampleBilinear(x, y); });
}

std::string BuildStaticCursor(const TBitmap& picture, TCursorShape shape)
{
    return CursorFile(ResamplePicture(picture, {shape.Side, shape.Side}), shape.Hotspot);
}

std::string BuildAnimatedCursor(const TBitmap& base, const TBitmap& symbol, TSize pictureSize, TCursorShape shape)
{
    const TSampler baseSampler{base}, symbolSampler{symbol};
    std::string frames;
    for (uint32_t frame = 0; frame < FrameCount; ++frame) {
        const double angle = frame * 2 * std::numbers::pi / FrameCount, cos = std::cos(angle), sin = std::sin(angle);
        const auto colorAt = [&](double x, double y) {
            const double dx = x - SymbolCentre, dy = y - SymbolCentre;
            // Maps the target's position back into the unturned symbol. In frame 3, at 90 degrees,
            // a pixel 10 to the right of the centre takes its colour from 10 above it, so the
            // symbol's top has moved to the right.
            return CompositeOver(
                symbolSampler.SampleBilinear(SymbolCentre + dx * cos + dy * sin, SymbolCentre - dx * sin + dy * cos),
                baseSampler.SampleBilinear(x, y));
        };
        frames += RiffChunk("icon", CursorFile(Render(pictureSize, {shape.Side, shape.Side}, colorAt), shape.Hotspot));
    }
    // Twelve frames of 5/60 second make one turn a second. The 36 bytes are the nine numbers of
    // the header.
    constexpr uint32_t HeaderSize = 36, SixtiethsPerFrame = 5, FramesAreCursors = 1;
    // The four zeros leave size, depth and planes to the frames.
    const auto header =
        Bytes<uint32_t>({HeaderSize, FrameCount, FrameCount, 0, 0, 0, 0, SixtiethsPerFrame, FramesAreCursors});
    return RiffChunk("RIFF", "ACON" + RiffChunk("anih", header) + RiffChunk("LIST", "fram" + frames));
}
