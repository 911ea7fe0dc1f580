#include "platform/Percent.h"

#include "platform/Errors.h"

#include <charconv>

namespace {

std::string PercentEncode(std::string_view text, std::string_view keptPunctuation)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const unsigned char c : text) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || keptPunctuation.find(c) != keptPunctuation.npos)
            encoded += c;
        else
            encoded += {'%', Digits[c >> 4], Digits[c & 0xF]};
    }
    return encoded;
}

} // namespace

std::string PercentEncodePath(std::string_view text)
{
    return PercentEncode(text, "-._~/");
}

std::string PercentEncodeName(std::string_view text)
{
    return PercentEncode(text, "-._~");
}

std::string PercentDecode(std::string_view text)
{
    constexpr int EscapeDigits = 2;
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = text[i];
        if (byte == '%') {
            const auto digits = text.substr(i + 1, EscapeDigits);
            if (std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr - digits.data() !=
                EscapeDigits)
                throw EUserError("Bad URL");
            i += EscapeDigits;
        }
        decoded += byte;
    }
    return decoded;
}
