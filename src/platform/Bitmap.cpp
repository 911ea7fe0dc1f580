#include "platform/Bitmap.h"

#include "platform/Errors.h"

#include <emmintrin.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

// The common case, and the hot one: every clock frame ends in it.
void ReduceFourfold(const TPixel* source, size_t stride, std::span<TPixel> target, int targetWidth)
{
    static_assert(Supersampling == 4, "one SSE2 register holds a block's row");
    const __m128i zero = _mm_setzero_si128();
    for (TPixel* row = target.data(); row != target.data() + target.size(); row += targetWidth) {
        for (int x = 0; x < targetWidth; ++x) {
            __m128i sum = zero;
            for (int y = 0; y < Supersampling; ++y) {
                const auto* block = reinterpret_cast<const __m128i*>(source + y * stride + x * Supersampling);
                const __m128i pixels = _mm_loadu_si128(block);
                sum =
                    _mm_add_epi16(sum, _mm_add_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)));
            }
            sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
            const __m128i average = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(8)), 4);
            row[x] = _mm_cvtsi128_si32(_mm_packus_epi16(average, zero));
        }
        source += Supersampling * stride;
    }
}

struct TOverlap {
    int Source;
    int64_t Weight;
};

// For each target position along one axis, from first to before last, the source positions that it covers and by how
// much.
std::vector<std::vector<TOverlap>> Overlaps(int64_t source, int64_t target, int first, int last)
{
    std::vector<std::vector<TOverlap>> overlaps;
    for (int64_t t = first; t < last; ++t) {
        auto& overlap = overlaps.emplace_back();
        for (int64_t s = t * source / target; s * target < (t + 1) * source; ++s) {
            const int64_t weight = std::min((s + 1) * target, (t + 1) * source) - std::max(s * target, t * source);
            overlap.push_back({static_cast<int>(s), weight});
        }
    }
    return overlaps;
}

void ReduceByAnyFactor(const TBitmap& source, TBitmap& target, const TRect& part)
{
    const auto columns = Overlaps(source.Width(), target.Width(), part.Left, part.Right);
    const auto pixels = source.Pixels();
    const int64_t area = pixels.size();
    const auto targetPixels = target.Pixels();
    int row = part.Top;
    for (const auto& rows : Overlaps(source.Height(), target.Height(), part.Top, part.Bottom)) {
        auto output = targetPixels.begin() + size_t(row++) * target.Width() + part.Left;
        for (const auto& column : columns) {
            std::array<int64_t, 4> sums{};
            for (const auto& y : rows) {
                const TPixel* line = &pixels[size_t(y.Source) * source.Width()];
                for (const auto& x : column) {
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += (line[x.Source] >> 8 * channel & 0xFF) * x.Weight * y.Weight;
                }
            }
            TPixel average = 0;
            for (int channel = 0; channel < 4; ++channel)
                average |= static_cast<TPixel>((sums[channel] + area / 2) / area) << 8 * channel;
            *output++ = average;
        }
    }
}

} // namespace

BITMAPINFO TopDownBitmapInfo(TSize size)
{
    return {.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = size.Width,
                          .biHeight = -size.Height,
                          .biPlanes = 1,
                          .biBitCount = 32,
                          .biCompression = BI_RGB}};
}

TBitmap::TBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    m_size = {width, height};
    const BITMAPINFO info = TopDownBitmapInfo(m_size);
    void* bits = nullptr;
    m_dc = TUniqueDc{CheckWin32(CreateCompatibleDC(nullptr))};
    m_bitmap = TUniqueGdi<HBITMAP>{CheckWin32(CreateDIBSection(Dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0))};
    SelectObject(Dc(), m_bitmap.get());
    m_pixels = static_cast<TPixel*>(bits);
}

TBitmap TBitmap::Crop(const TRect& area) const
{
    TBitmap copy{area.Size()};
    const TRect inside = area.Intersection(Bounds());
    const auto from = Pixels();
    const auto to = copy.Pixels();
    for (int y = inside.Top; y < inside.Bottom; ++y)
        std::copy_n(&from[size_t(y) * Width() + inside.Left], inside.Width(),
                    &to[size_t(y - area.Top) * copy.Width() + (inside.Left - area.Left)]);
    return copy;
}

std::span<TPixel> TBitmap::Pixels()
{
    GdiFlush();
    return {m_pixels, size_t(Width()) * Height()};
}

std::span<const TPixel> TBitmap::Pixels() const
{
    return const_cast<TBitmap*>(this)->Pixels();
}

void TBitmap::Swap(TBitmap& other) noexcept
{
    std::swap(m_bitmap, other.m_bitmap);
    std::swap(m_dc, other.m_dc);
    std::swap(m_pixels, other.m_pixels);
    std::swap(m_size, other.m_size);
}

void ReduceBitmap(const TBitmap& source, TBitmap& target)
{
    if (source.IsEmpty() || target.IsEmpty())
        return;
    if (source.Size() == TSize{target.Width() * Supersampling, target.Height() * Supersampling})
        ReduceFourfold(source.Pixels().data(), source.Width(), target.Pixels(), target.Width());
    else
        ReduceByAnyFactor(source, target, target.Bounds());
}

void ReduceTopLeft(const TBitmap& source, TBitmap& target)
{
    if (source.IsEmpty() || target.IsEmpty())
        return;
    if (source.Width() < target.Width() * Supersampling || source.Height() < target.Height() * Supersampling)
        throw std::invalid_argument("the source is too small");
    ReduceFourfold(source.Pixels().data(), source.Width(), target.Pixels(), target.Width());
}

void ReduceBitmapPart(const TBitmap& source, TBitmap& target, const TRect& part)
{
    const TRect inside = part.Intersection(target.Bounds());
    if (!source.IsEmpty() && !inside.IsEmpty())
        ReduceByAnyFactor(source, target, inside);
}

TRect ReducedPart(TSize source, TSize target, const TRect& part)
{
    const auto first = [](int64_t at, int64_t from, int64_t to) { return static_cast<int>(at * to / from); };
    const auto last = [](int64_t at, int64_t from, int64_t to) {
        return static_cast<int>((at * to + from - 1) / from);
    };
    if (part.IsEmpty() || source.Width <= 0 || source.Height <= 0)
        return {};
    return TRect{first(part.Left, source.Width, target.Width), first(part.Top, source.Height, target.Height),
                 last(part.Right, source.Width, target.Width), last(part.Bottom, source.Height, target.Height)}
        .Intersection(Box({}, target));
}

TBitmap ReduceBitmap(const TBitmap& source, TSize size)
{
    TBitmap target{size};
    ReduceBitmap(source, target);
    return target;
}
