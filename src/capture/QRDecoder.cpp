/*
 * Turns a 32-bit picture into grey, lets the quirc library find the codes in it and returns their
 * texts with their places. DecodeQRCodes checks the input, then fills the grey buffer of a TReader
 * between BeginPass and EndPass. When no code could be read, it inverts the same buffer for a
 * second pass. Codes that cannot be decoded are left out, while bad input or lack of memory
 * throws.
 */
#include "capture/QRDecoder.h"

#include "capture/QRLibrary.h"
#include "capture/QRText.h"
#include "platform/Errors.h"

namespace {

constexpr int LongestSide = 16384;
constexpr int64_t MostPixels = 32 << 20;
constexpr int64_t MostBytes = 256 << 20;
constexpr int BytesPerPixel = 4;
constexpr int MostCodes = 64;

// The size is checked first, so the arithmetic on width and stride below works with bounded
// numbers.
void CheckImage(const void* topRow, TSize size, int64_t stride)
{
    if (size.Width <= 0 || size.Height <= 0)
        throw EUserError("没有可识别的图像。");
    if (IsTooLargeToDecode(size))
        throw EUserError("图像过大，请先裁剪到二维码附近再识别。");
    // The sign of the stride gives only the direction of the rows, so its absolute value is
    // tested. A picture 1000 pixels wide needs at least 4000 bytes a row.
    if (!topRow || std::abs(stride) < size.Width * BytesPerPixel || std::abs(stride) * size.Height > MostBytes)
        throw EUserError("图像像素缓冲区无效。");
}

TQRCodeResult MakeResult(const quirc_code& code, const quirc_data& data, TSize size)
{
    TQRCodeResult result{.Text = QRPayloadToText(data)};
    for (size_t i = 0; i < result.Corners.size(); ++i) {
        // A corner may be computed to lie outside the picture, so it is moved to the nearest pixel
        // inside.
        result.Corners[i] = {std::clamp(code.corners[i].x, 0, size.Width - 1),
                             std::clamp(code.corners[i].y, 0, size.Height - 1)};
        // Each corner counts as a whole pixel: corners at x = 10 and x = 50 give bounds from 10 to
        // 51.
        result.Bounds = result.Bounds.Union(Box(result.Corners[i], {1, 1}));
    }
    return result;
}

// One quirc object, sized for one picture.
class TReader {
public:
    explicit TReader(TSize size) : m_size(size)
    {
        if (!m_quirc)
            throw EUserError("内存不足，无法识别二维码。");
        if (m_library.Resize(m_quirc.get(), size.Width, size.Height) != 0)
            throw EUserError("内存不足，无法处理这张图像。");
    }

    // The grey picture, which keeps its content from one pass to the next.
    std::span<uint8_t> BeginPass()
    {
        uint8_t* grey = m_library.Begin(m_quirc.get(), nullptr, nullptr);
        if (!grey)
            throw EUserError("无法准备二维码图像。");
        return {grey, static_cast<size_t>(m_size.Width) * m_size.Height};
    }

    TQRCodeResults EndPass()
    {
        m_library.End(m_quirc.get());
        const int count = m_library.Count(m_quirc.get());
        if (count < 0)
            throw EUserError("无效的二维码识别结果");
        TQRCodeResults results;
        // Codes beyond the first 64 found are ignored.
        for (int index = 0; index < std::min(count, MostCodes); ++index) {
            if (auto result = Read(index))
                results.push_back(std::move(*result));
        }
        std::ranges::stable_sort(results, {}, [](const TQRCodeResult& result) {
            return std::pair{result.Bounds.Top, result.Bounds.Left};
        });
        return results;
    }

private:
    std::optional<TQRCodeResult> Read(int index) const
    {
        quirc_code code{};
        quirc_data data{};
        m_library.Extract(m_quirc.get(), index, &code);
        if (m_library.Decode(&code, &data) != QUIRC_SUCCESS) {
            m_library.Flip(&code); // It may be a mirror image.
            if (m_library.Decode(&code, &data) != QUIRC_SUCCESS)
                return std::nullopt;
        }
        // QRPayloadToText converts the length to an unsigned size, so a negative or excessive one
        // must stop here.
        if (data.payload_len < 0 || data.payload_len > QUIRC_MAX_PAYLOAD)
            return std::nullopt;
        return MakeResult(code, data, m_size);
    }

    // Must stay declared before m_quirc, whose initialiser uses it.
    const TQRLibrary& m_library = LoadQRLibrary();
    std::unique_ptr<quirc, decltype(quirc_destroy)*> m_quirc{m_library.New(), m_library.Destroy};
    TSize m_size;
};

} // namespace

bool IsTooLargeToDecode(TSize size)
{
    // The product is formed in 64 bits, since two large sides could overflow an int. Sizes exactly
    // at a limit are accepted.
    return std::max(size.Width, size.Height) > LongestSide || int64_t{size.Width} * size.Height > MostPixels;
}

TQRCodeResults DecodeQRCodes(const void* topRow, TSize size, int stride)
{
    CheckImage(topRow, size, stride);
    TReader reader{size};
    uint8_t* grey = reader.BeginPass().data();
    for (int y = 0; y < size.Height; ++y) {
        // With a negative stride the rows are read towards lower addresses, as in a bottom-up
        // bitmap.
        const auto* pixel = static_cast<const uint8_t*>(topRow) + ptrdiff_t{y} * stride;
        for (int x = 0; x < size.Width; ++x, pixel += BytesPerPixel)
            *grey++ = (77 * pixel[2] + 150 * pixel[1] + 29 * pixel[0]) >> 8;
    }
    // One readable code is enough to skip the inverted pass, so light codes beside it are not
    // looked for.
    if (auto results = reader.EndPass(); !results.empty())
        return results;

    // Perhaps a light code on a dark ground.
    for (uint8_t& value : reader.BeginPass())
        value = UINT8_MAX - value;
    return reader.EndPass();
}
