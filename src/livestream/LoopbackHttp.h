// HTTP requests to 127.0.0.1, without proxy and without following redirects.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct TLoopbackRequest {
    std::string Method = "GET";
    int Port = 0;
    std::string Target;
    std::string BearerToken; // Empty: no Authorization header.
    std::string ContentType;
    std::string Body;
    std::chrono::milliseconds ConnectTimeout;
    std::chrono::milliseconds IoTimeout;
};

struct TLoopbackAnswer {
    int Status = 0;
    std::string Location;
    std::string Body;
};

// Nothing when no whole answer came.
std::optional<TLoopbackAnswer> SendLoopbackRequest(const TLoopbackRequest& request);
