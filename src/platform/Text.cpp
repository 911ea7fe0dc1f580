#include "platform/Text.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

char LowerLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperLetter(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::wstring Widen(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::string Narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

bool IsValidUtf8(std::string_view text)
{
    return text.empty() ||
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
}

std::string_view WithoutLastCharacter(std::string_view text)
{
    while (!text.empty()) {
        const bool continuation = (text.back() & 0xC0) == 0x80;
        text.remove_suffix(1);
        if (!continuation)
            break;
    }
    return text;
}

std::string Trim(std::string_view text)
{
    const auto isBlank = [](unsigned char c) { return c <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string{text};
}

std::string AsciiLower(std::string_view text)
{
    std::string result{text};
    std::ranges::transform(result, result.begin(), LowerLetter);
    return result;
}

std::string AsciiUpper(std::string_view text)
{
    std::string result{text};
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool SameText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return SameText(text.substr(0, prefix.size()), prefix);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        parts.emplace_back(text.substr(0, end));
    parts.emplace_back(text);
    return parts;
}

std::string Join(std::span<const std::string> parts, std::string_view separator)
{
    std::string text;
    for (const auto& part : parts) {
        if (&part != parts.data())
            text += separator;
        text += part;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::optional<int64_t> ParseInt64(std::string_view text)
{
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (parsed.ec != std::errc{} || parsed.ptr != end)
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text)
{
    const auto value = ParseInt64(text);
    if (!value || !std::in_range<int>(*value))
        return std::nullopt;
    return static_cast<int>(*value);
}

uint64_t Fnv1a64(std::string_view bytes)
{
    constexpr uint64_t OffsetBasis = 14695981039346656037u;
    constexpr uint64_t Prime = 1099511628211u;
    uint64_t hash = OffsetBasis;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * Prime;
    return hash;
}
