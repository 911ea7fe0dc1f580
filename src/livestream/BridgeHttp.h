// The little of HTTP/1.1 that the bridge speaks: one request and one answer for each connection.
#pragma once

#include "platform/HttpStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct TBridgeRequest {
    std::string Method;
    std::string Path;
    std::string Query;
    std::string ContentType;
    std::string Body;
};

struct TBridgeResponse {
    int Status = 0;
    std::string Body;
    std::string ContentType; // Empty: no such header, and likewise the next.
    std::string Location;
};

struct TGarbledRequest {}; // Gets no answer.

// A request, or the answer that refuses it. Receive gives the next bytes, and none when it gives up.
using TBridgeReading = std::variant<TBridgeRequest, TBridgeResponse, TGarbledRequest>;
TBridgeReading ReadBridgeRequest(const std::function<std::string()>& receive);

std::string FormatResponse(const TBridgeResponse& response);

// Undecoded. A name that occurs twice gives a text that matches nothing we expect.
std::string GetQueryParam(std::string_view query, std::string_view name);
