// The request that starts a session.
#pragma once

#include <string>
#include <string_view>

struct TLiveJob {
    std::string Root;       // Holds "runtime\live" and "web".
    std::string SessionDir; // Receives the servers' configuration and the page.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Fps = 15;
    int Quality = 75;
    int Port = 8765;
    int MaxViewers = 10;
};

// Turns the escapes of non-ASCII characters inside JSON strings into UTF-8, and leaves the rest to the parser.
std::string DecodeNonAsciiEscapes(std::string_view text);

// A member that is missing or of another type keeps its default.
TLiveJob ParseLiveJob(std::string_view text);
void CheckLiveJob(const TLiveJob& job);
