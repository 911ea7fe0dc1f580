#include "livestream/LiveJob.h"

#include "platform/Errors.h"
#include "platform/Json.h"
#include "platform/Text.h"

#include <charconv>

namespace {

constexpr size_t EscapeLength = 6;
constexpr int64_t MaxArea = 100'000'000;

// The UTF-16 unit of the "\uXXXX" with which the text begins.
std::optional<wchar_t> LeadingEscape(std::string_view text)
{
    if (text.size() < EscapeLength || !text.starts_with("\\u"))
        return std::nullopt;
    uint16_t unit = 0;
    const char* const end = text.data() + EscapeLength;
    return std::from_chars(text.data() + 2, end, unit, 16).ptr == end ? std::optional<wchar_t>{unit} : std::nullopt;
}

bool Within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

bool IsLowSurrogate(wchar_t unit)
{
    return Within(unit, 0xDC00, 0xDFFF);
}

// The one or two units of the character whose escape begins the text.
std::wstring EscapedCharacter(std::string_view text, wchar_t first)
{
    if (!Within(first, 0xD800, 0xDFFF))
        return {first};
    const auto second = LeadingEscape(text.substr(EscapeLength));
    if (IsLowSurrogate(first) || !second || !IsLowSurrogate(*second))
        throw EUserError("Invalid Unicode path escape");
    return {first, *second};
}

} // namespace

std::string DecodeNonAsciiEscapes(std::string_view text)
{
    std::string result;
    for (bool inString = false; !text.empty();) {
        if (const auto unit = inString ? LeadingEscape(text) : std::nullopt; unit && *unit >= 0x80) {
            const auto character = EscapedCharacter(text, *unit);
            result += Narrow(character);
            text.remove_prefix(character.size() * EscapeLength);
            continue;
        }
        const auto copied = text.substr(0, inString && text.front() == '\\' ? 2 : 1);
        inString ^= copied == "\"";
        result += copied;
        text.remove_prefix(copied.size());
    }
    return result;
}

TLiveJob ParseLiveJob(std::string_view text)
{
    // Text that does not parse, a number beyond a double's range included, is a job that cannot be used.
    const auto parsed = ParseJson(DecodeNonAsciiEscapes(text));
    if (!parsed)
        throw EUserError("Invalid stream settings");
    const auto& object = *parsed;
    if (!object.is_object())
        throw EUserError("The stream settings are not a JSON object");
    const TLiveJob defaults;
    return {.Root = JsonString(object, "root"),
            .SessionDir = JsonString(object, "session"),
            .Left = JsonInt(object, "left"),
            .Top = JsonInt(object, "top"),
            .Width = JsonInt(object, "width"),
            .Height = JsonInt(object, "height"),
            .Fps = JsonInt(object, "fps", defaults.Fps),
            .Quality = JsonInt(object, "quality", defaults.Quality),
            .Port = JsonInt(object, "port", defaults.Port),
            .MaxViewers = JsonInt(object, "maxViewers", defaults.MaxViewers)};
}

void CheckLiveJob(const TLiveJob& job)
{
    if (job.Width < 2 || job.Height < 2 || int64_t{job.Width} * job.Height > MaxArea || !Within(job.Fps, 1, 30) ||
        !Within(job.Port, 1024, 65535) || !Within(job.MaxViewers, 1, 100) || !Within(job.Quality, 30, 95))
        throw EUserError("Invalid stream settings");
    if (job.Root.empty() || job.SessionDir.empty())
        throw EUserError("Missing stream paths");
}
