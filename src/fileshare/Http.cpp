/*
 * Parses the head of an HTTP request and its query, and puts statuses into words. ParseRequestHead
 * splits off the request line, checks the target and collects the headers, which the request's
 * methods then look up. A bad request line or query gives an empty optional, while a header line
 * without a colon is skipped.
 */
#include "fileshare/Http.h"

#include "platform/Format.h"
#include "platform/Text.h"

namespace {

// The text before and after the first separator; nothing when there is none.
std::optional<std::pair<std::string_view, std::string_view>> Cut(std::string_view text, std::string_view separator)
{
    const auto at = text.find(separator);
    if (at == text.npos)
        return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + separator.size())};
}

bool TakesQuery(std::string_view method)
{
    return method == "GET" || method == "HEAD" || method == "POST" || method == "PUT";
}

} // namespace

std::string_view ReasonPhrase(THttpStatus status)
{
    using namespace HttpStatus;
    static const std::map<THttpStatus, std::string_view> Phrases{
        {Ok, "OK"},
        {Created, "Created"},
        {BadRequest, "Bad Request"},
        {Forbidden, "Forbidden"},
        {NotFound, "Not Found"},
        {MethodNotAllowed, "Method Not Allowed"},
        {RequestTimeout, "Request Timeout"},
        {Conflict, "Conflict"},
        {ContentTooLarge, "Content Too Large"},
        {ServiceUnavailable, "Service Unavailable"},
    };
    const auto phrase = Phrases.find(status);
    return phrase == Phrases.end() ? "Server Error" : phrase->second;
}

// ParseRequestHead stores names in lower case, so ask in lower case. The result points into the
// request and must not outlive it; a missing header looks like an empty one.
std::string_view THttpRequest::Header(std::string_view name) const
{
    const auto header = Headers.find(name);
    return header == Headers.end() ? std::string_view{} : header->second;
}

bool THttpRequest::HasQueryItem(std::string_view item) const
{
    // The ampersands make only whole items match: "preview=1" is found in "a=2&preview=1" but not
    // in "preview=10".
    return Format("&{}&", Query).find(Format("&{}&", item)) != std::string::npos;
}

std::optional<THttpRequest> ParseRequestHead(std::string_view head)
{
    const auto lines = Cut(head, "\r\n");
    // Without a line end there are no words, so the size check below also guards the later use of
    // lines.
    const auto words = lines ? Split(lines->first, ' ') : std::vector<std::string>{};
    constexpr size_t MethodTargetAndVersion = 3;
    if (words.size() < MethodTargetAndVersion)
        return std::nullopt;

    THttpRequest request{.Method = words[0], .Target = words[1]};
    // The parts are views of words[1], which stays untouched while the target is overwritten.
    if (const auto parts = Cut(words[1], "?"); parts && TakesQuery(request.Method))
        std::tie(request.Target, request.Query) = *parts;
    const auto& target = request.Target;
    // Two leading slashes would introduce a host name, and a fragment does not belong in a
    // request.
    if (!target.starts_with('/') || target.starts_with("//") || target.find('#') != target.npos)
        return std::nullopt;

    for (const auto& line : Split(ReplaceAll(lines->second, "\r", ""), '\n')) {
        // Of repeated headers the first is kept.
        if (const auto header = Cut(line, ":"))
            request.Headers.try_emplace(AsciiLower(header->first), Trim(header->second));
    }
    return request;
}

std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view query)
{
    std::map<std::string, std::string> items;
    for (const auto& text : Split(query, '&')) {
        const auto item = Cut(text, "=");
        // An item without "=" or a repeated name rejects the whole query.
        if (!item || !items.emplace(item->first, item->second).second)
            return std::nullopt;
    }
    return items;
}

std::optional<int64_t> ParseDigits(std::string_view text)
{
    // Turns away signs and spaces, so "-1" and "+5" give nothing.
    return text.find_first_not_of("0123456789") == text.npos ? ParseInt64(text) : std::nullopt;
}
