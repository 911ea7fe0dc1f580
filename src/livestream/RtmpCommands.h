// The commands with which a publisher introduces itself, and what the server's answers mean.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TRtmpTarget {
    int Port = 0; // On 127.0.0.1.
    std::string App;
    std::string StreamName;
    std::string User;
    std::string Secret;
};

// The path is "app/stream", or a stream of the application "live".
TRtmpTarget MakeRtmpTarget(int port, std::string_view path, std::string user, std::string secret);

std::string ConnectCommand(const TRtmpTarget& target);
std::string CreateStreamCommand();
std::string PublishCommand(const TRtmpTarget& target);

struct TPublishProgress {
    bool Connected = false;
    bool StreamCreated = false;
    bool Publishing = false;
    uint32_t StreamId = 0;
};

// Throws when the server refuses or ends the stream.
void HandleCommand(std::string_view payload, TPublishProgress& progress);
