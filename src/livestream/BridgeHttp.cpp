#include "livestream/BridgeHttp.h"

#include "platform/Format.h"
#include "platform/Text.h"

namespace {

constexpr size_t MaxHeadBytes = 16384;
constexpr int64_t MaxBodyBytes = 262144;
constexpr std::string_view HeadEnd = "\r\n\r\n";

std::string_view ReasonOf(int status)
{
    using namespace HttpStatus;
    constexpr std::pair<int, std::string_view> Reasons[]{{Ok, "OK"},
                                                         {Created, "Created"},
                                                         {NoContent, "No Content"},
                                                         {BadRequest, "Bad Request"},
                                                         {Unauthorized, "Unauthorized"},
                                                         {Forbidden, "Forbidden"},
                                                         {NotFound, "Not Found"},
                                                         {MethodNotAllowed, "Method Not Allowed"},
                                                         {RequestTimeout, "Request Timeout"},
                                                         {ContentTooLarge, "Content Too Large"},
                                                         {UnsupportedMediaType, "Unsupported Media Type"},
                                                         {TooManyRequests, "Too Many Requests"},
                                                         {ServiceUnavailable, "Service Unavailable"}};
    for (const auto& [code, reason] : Reasons) {
        if (code == status)
            return reason;
    }
    return "Bad Gateway";
}

std::optional<TBridgeRequest> ParseRequestLine(std::string_view line)
{
    const auto words = Split(line, ' ');
    if (words.size() < 3 || words[1].find_first_of({"\0\r\n", 3}) != std::string::npos)
        return std::nullopt;
    const auto& target = words[1];
    const size_t mark = target.find('?');
    return TBridgeRequest{.Method = words[0],
                          .Path = target.substr(0, mark),
                          .Query = mark == std::string::npos ? "" : target.substr(mark + 1)};
}

std::vector<std::string> HeaderValues(std::span<const std::string> lines, std::string_view name)
{
    std::vector<std::string> values;
    for (const std::string_view line : lines) {
        if (const size_t colon = line.find(':'); colon != line.npos && SameText(line.substr(0, colon), name))
            values.push_back(Trim(line.substr(colon + 1)));
    }
    return values;
}

} // namespace

TBridgeReading ReadBridgeRequest(const std::function<std::string()>& receive)
{
    std::string buffer;
    const auto readMore = [&] {
        const auto bytes = receive();
        buffer += bytes;
        return !bytes.empty();
    };

    size_t headSize;
    while ((headSize = buffer.find(HeadEnd)) == std::string::npos && buffer.size() <= MaxHeadBytes) {
        if (!readMore())
            return TBridgeResponse{HttpStatus::RequestTimeout};
    }
    if (headSize > MaxHeadBytes)
        return TBridgeResponse{HttpStatus::ContentTooLarge};

    const auto lines = Split(ReplaceAll(buffer.substr(0, headSize), "\r\n", "\n"), '\n');
    auto request = ParseRequestLine(lines.front());
    if (!request)
        return TGarbledRequest{};

    const auto headers = std::span{lines}.subspan(1);
    const auto lengths = HeaderValues(headers, "Content-Length");
    const auto length = ParseInt64(lengths.empty() ? "0" : lengths.front());
    if (lengths.size() > 1 || !HeaderValues(headers, "Transfer-Encoding").empty() || !length)
        return TBridgeResponse{HttpStatus::BadRequest};
    if (*length < 0 || *length > MaxBodyBytes)
        return TBridgeResponse{HttpStatus::ContentTooLarge};

    buffer.erase(0, headSize + HeadEnd.size());
    while (std::ssize(buffer) < *length) {
        if (!readMore())
            return TBridgeResponse{HttpStatus::RequestTimeout};
    }
    request->Body = buffer.substr(0, *length);
    if (const auto types = HeaderValues(headers, "Content-Type"); !types.empty())
        request->ContentType = types.front();
    return std::move(*request);
}

std::string FormatResponse(const TBridgeResponse& response)
{
    auto text = Format("HTTP/1.1 {} {}\r\nConnection: close\r\nCache-Control: no-store\r\n"
                       "X-Content-Type-Options: nosniff\r\nContent-Length: {}\r\n",
                       response.Status, ReasonOf(response.Status), response.Body.size());
    if (!response.ContentType.empty())
        text += "Content-Type: " + response.ContentType + "\r\n";
    if (!response.Location.empty())
        text += "Location: " + response.Location + "\r\n";
    return text + "\r\n" + response.Body;
}

std::string GetQueryParam(std::string_view query, std::string_view name)
{
    if (query.starts_with('?'))
        query.remove_prefix(1);
    std::optional<std::string> value;
    for (const auto& piece : Split(query, '&')) {
        const size_t sign = piece.find('=');
        if (sign == std::string::npos || piece.substr(0, sign) != name)
            continue;
        if (value)
            return "!duplicate!";
        value = piece.substr(sign + 1);
    }
    return value.value_or("");
}
