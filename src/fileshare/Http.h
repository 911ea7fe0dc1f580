// The text of HTTP: request heads, queries and statuses.
#pragma once

#include "platform/HttpStatus.h"

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>

std::string_view ReasonPhrase(THttpStatus status);

// Ends a request with an error status.
struct ERequestRefused : std::exception {
    explicit ERequestRefused(THttpStatus status) : Status(status) {}
    THttpStatus Status;
};

inline void Require(bool condition, THttpStatus otherwise)
{
    if (!condition)
        throw ERequestRefused{otherwise};
}

struct THttpRequest {
    std::string Method;
    std::string Target; // Still percent-encoded.
    std::string Query;  // Without the "?".
    std::map<std::string, std::string, std::less<>> Headers;

    // By its name in lower case; empty when it is absent. Of a repeated header the first counts.
    std::string_view Header(std::string_view name) const;
    // Whether "key=value" is one of the query's items.
    bool HasQueryItem(std::string_view item) const;
};

// Nothing unless the target is a plain absolute path.
std::optional<THttpRequest> ParseRequestHead(std::string_view head);

// Nothing when an item lacks its "=" or a key repeats. The values are still encoded.
std::optional<std::map<std::string, std::string>> ParseQuery(std::string_view query);

// Nothing unless the text is decimal digits alone, and fits.
std::optional<int64_t> ParseDigits(std::string_view text);
