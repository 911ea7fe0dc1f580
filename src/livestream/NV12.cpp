// AVX2 converts sixteen columns of two rows at a time. The plain formula does the rest, and everything on a processor
// without it.
#include "livestream/NV12.h"

#include <immintrin.h>

namespace {

struct TWeights {
    short Red, Green, Blue;
};

constexpr TWeights LumaWeights{66, 129, 25}, UWeights{-38, -74, 112}, VWeights{112, -94, -18};
constexpr int Rounding = 128, LumaOffset = 16, ChromaOffset = 128;
constexpr int VectorWidth = 16;

struct TRowPair {
    const TPixel *Top, *Bottom;
    uint8_t *TopLuma, *BottomLuma, *Chroma;
};

uint8_t Weigh(TPixel pixel, TWeights weights, int offset)
{
    const int red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    return static_cast<uint8_t>((weights.Red * red + weights.Green * green + weights.Blue * blue + Rounding) / 256 +
                                offset);
}

void ConvertPlainly(TRowPair rows, int begin, int end)
{
    for (int x = begin; x < end; x += 2) {
        TPixel redBlue = 0, green = 0;
        for (const int column : {x, x + 1}) {
            const TPixel top = rows.Top[column], bottom = rows.Bottom[column];
            rows.TopLuma[column] = Weigh(top, LumaWeights, LumaOffset);
            rows.BottomLuma[column] = Weigh(bottom, LumaWeights, LumaOffset);
            redBlue += (top & 0xFF00FF) + (bottom & 0xFF00FF);
            green += (top & 0xFF00) + (bottom & 0xFF00);
        }
        const TPixel average = (redBlue / 4 & 0xFF00FF) | (green / 4 & 0xFF00);
        rows.Chroma[x] = Weigh(average, UWeights, ChromaOffset);
        rows.Chroma[x + 1] = Weigh(average, VWeights, ChromaOffset);
    }
}

#pragma GCC push_options
#pragma GCC target("avx2")

// Eight pixels, each as two pairs of 16-bit numbers.
struct TChannels {
    __m256i BlueRed, GreenUnused;
};

inline TChannels Load(const TPixel* pixels)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    return {_mm256_and_si256(bytes, _mm256_set1_epi16(0xFF)), _mm256_srli_epi16(bytes, 8)};
}

// In 32 bits for each pixel.
inline __m256i WeightedSum(const TChannels& pixels, TWeights weights)
{
    const __m256i blueRed = _mm256_set1_epi32(weights.Red * 0x10000 + static_cast<uint16_t>(weights.Blue));
    const __m256i green = _mm256_set1_epi32(static_cast<uint16_t>(weights.Green));
    return _mm256_add_epi32(_mm256_madd_epi16(pixels.BlueRed, blueRed), _mm256_madd_epi16(pixels.GreenUnused, green));
}

inline __m256i Luma(const TChannels& left, const TChannels& right)
{
    const __m256i sums = _mm256_packus_epi32(WeightedSum(left, LumaWeights), WeightedSum(right, LumaWeights));
    return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_set1_epi16(Rounding + LumaOffset * 256)), 8);
}

// Of the eight blocks in two rows of sixteen pixels.
inline __m256i BlockAverages(__m256i topLeft, __m256i topRight, __m256i bottomLeft, __m256i bottomRight)
{
    const __m256i left = _mm256_add_epi16(topLeft, bottomLeft), right = _mm256_add_epi16(topRight, bottomRight);
    return _mm256_srli_epi16(_mm256_hadd_epi32(left, right), 2);
}

inline __m256i Chroma(const TChannels& averages)
{
    constexpr int OddWords = 0b10101010;
    const __m256i u = WeightedSum(averages, UWeights), v = _mm256_slli_epi32(WeightedSum(averages, VWeights), 16);
    const __m256i pairs = _mm256_add_epi16(_mm256_blend_epi16(u, v, OddWords), _mm256_set1_epi16(Rounding));
    const __m256i truncated = _mm256_sign_epi16(_mm256_srli_epi16(_mm256_abs_epi16(pairs), 8), pairs); // Toward zero.
    return _mm256_add_epi16(truncated, _mm256_set1_epi16(ChromaOffset));
}

// Two rows of 16-bit numbers as bytes, one in each half. This undoes the mixing of halves by the steps above.
inline __m256i PackRows(__m256i first, __m256i second)
{
    return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(first, second), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

inline void Store(uint8_t* target, __m128i bytes)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), bytes);
}

[[gnu::flatten]] void ConvertVectors(TRowPair rows, int end)
{
    for (int x = 0; x < end; x += VectorWidth) {
        const TChannels a = Load(rows.Top + x), b = Load(rows.Top + x + 8);
        const TChannels c = Load(rows.Bottom + x), d = Load(rows.Bottom + x + 8);
        const __m256i luma = PackRows(Luma(a, b), Luma(c, d));
        const __m256i chroma = Chroma({BlockAverages(a.BlueRed, b.BlueRed, c.BlueRed, d.BlueRed),
                                       BlockAverages(a.GreenUnused, b.GreenUnused, c.GreenUnused, d.GreenUnused)});
        Store(rows.TopLuma + x, _mm256_castsi256_si128(luma));
        Store(rows.BottomLuma + x, _mm256_extracti128_si256(luma, 1));
        Store(rows.Chroma + x, _mm256_castsi256_si128(PackRows(chroma, chroma)));
    }
}

#pragma GCC pop_options

} // namespace

void ConvertToNV12(const TPixel* pixels, uint8_t* nv12, int width, int height)
{
    const int vectorEnd = __builtin_cpu_supports("avx2") ? width - width % VectorWidth : 0;
    uint8_t* luma = nv12;
    uint8_t* chroma = nv12 + size_t(width) * height;
    for (int y = 0; y < height; y += 2, pixels += 2 * width, luma += 2 * width, chroma += width) {
        const TRowPair rows{pixels, pixels + width, luma, luma + width, chroma};
        if (vectorEnd > 0)
            ConvertVectors(rows, vectorEnd);
        ConvertPlainly(rows, vectorEnd, width);
    }
}
