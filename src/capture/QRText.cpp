/*
 * Turns the bytes of a QR code into text and picks out web links. QRPayloadToText lets Decode
 * choose a character set from what the code declares, or by trial when it declares none. Text that
 * cannot be decoded or holds control characters is shown as hexadecimal bytes instead.
 * LinkFromText works on text alone and returns an empty string for whatever it does not accept as
 * a link.
 */
#include "capture/QRText.h"

#include "platform/Format.h"
#include "platform/Text.h"

#include <windows.h>

#include <map>

namespace {

using TDecodedText = std::optional<std::wstring>;

constexpr UINT ShiftJis = 932, Latin1 = 28591, Ascii = 20127, Gb18030 = 54936;

// Extended channel interpretations: the numbers by which a code names its character set.
constexpr uint32_t NoEci = 0, Utf16Eci = 25;
// clang-format off
const std::map<uint32_t, UINT> EciCodePages{
    {1, Latin1}, {2, 437}, {3, Latin1}, {4, 28592}, {5, 28593}, {6, 28594}, {7, 28595}, {8, 28596}, {9, 28597},
    {10, 28598}, {11, 28599}, {13, 874}, {15, 28603}, {17, 28605}, {20, ShiftJis}, {21, 1250}, {22, 1251}, {23, 1252},
    {24, 1256}, {26, CP_UTF8}, {27, Ascii}, {28, 950}, {29, Gb18030}, {30, 51949}, {170, Ascii},
};
// clang-format on

TDecodedText FromCodePage(std::string_view bytes, UINT codePage)
{
    // MultiByteToWideChar reports a length of zero as an error, but an empty payload is valid
    // text.
    if (bytes.empty())
        return std::wstring{};
    DWORD flags = MB_ERR_INVALID_CHARS;
    std::wstring text;
    const auto convert = [&] {
        return MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                   static_cast<int>(text.size()));
    };
    int length = convert(); // Into an empty buffer, it only measures.
    // Some code pages refuse the strict flag. They are converted without it, so invalid bytes no
    // longer make the conversion fail.
    if (length == 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        length = convert();
    }
    text.resize(length);
    // The buffer now has its size, so the same call writes the text this time. A length of 0 means
    // that measuring failed.
    return length > 0 && convert() == length ? TDecodedText{text} : std::nullopt;
}

TDecodedText FromUtf16BigEndian(std::string_view bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::wstring text;
    bool inPair = false;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        // The high byte comes first: 4E 2D becomes 0x4E2D.
        const wchar_t unit = MAKEWORD(bytes[i + 1], bytes[i]);
        // A low surrogate must come directly after a high one and nowhere else. D83D DE00 passes,
        // while either half alone is rejected, also at the end of the text.
        if (IS_LOW_SURROGATE(unit) != inPair)
            return std::nullopt;
        inPair = IS_HIGH_SURROGATE(unit);
        text += unit;
    }
    return inPair ? std::nullopt : TDecodedText{text};
}

TDecodedText Decode(std::string_view bytes, uint32_t eci, bool kanji)
{
    if (eci == Utf16Eci)
        return FromUtf16BigEndian(bytes);
    // A declared character set is binding: if it is unknown or does not fit the bytes, no other is
    // tried.
    if (eci != NoEci)
        return EciCodePages.contains(eci) ? FromCodePage(bytes, EciCodePages.at(eci)) : std::nullopt;
    if (kanji)
        return FromCodePage(bytes, ShiftJis);
    // The order runs from strict to lenient. D6 D0 is invalid as UTF-8 and so is read as GB18030,
    // while Latin-1 accepts any byte and must come last.
    for (const UINT codePage : {UINT{CP_UTF8}, Gb18030, Latin1}) {
        if (auto text = FromCodePage(bytes, codePage))
            return text;
    }
    return std::nullopt;
}

bool IsUnprintable(wchar_t unit)
{
    return unit < L' ' && unit != L'\t' && unit != L'\n' && unit != L'\r';
}

} // namespace

// The payload length must not be negative, which the decoder checks beforehand.
std::string QRPayloadToText(const quirc_data& data)
{
    const std::string_view bytes{reinterpret_cast<const char*>(data.payload), static_cast<size_t>(data.payload_len)};
    const auto text = Decode(bytes, data.eci, data.data_type == QUIRC_DATA_TYPE_KANJI);
    if (text && std::ranges::none_of(*text, IsUnprintable))
        return Narrow(*text);
    std::vector<std::string> digits;
    for (const unsigned char byte : bytes)
        digits.push_back(Format("{:02X}", byte));
    // The bytes 00 and FF give "HEX: 00 FF".
    return "HEX: " + Join(digits, " ");
}

std::string LinkFromText(std::string_view text)
{
    const std::string link = Trim(text);
    // Compared as unsigned, so the bytes of non-ASCII UTF-8 characters pass, while a space or
    // control character inside the text rules it out.
    if (std::ranges::any_of(link, [](unsigned char byte) { return byte <= ' '; }))
        return {};
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (!StartsWithText(link, scheme))
            continue;
        const std::string rest = link.substr(scheme.size());
        // The host ends at the first slash, question mark or hash, or else at the end of the text.
        // An @ further on is therefore allowed.
        const std::string host = rest.substr(0, rest.find_first_of("/?#"));
        // A user name before the host is how one address is made to look like another.
        return host.empty() || host.find('@') != std::string::npos ? std::string{} : link;
    }
    return {};
}
