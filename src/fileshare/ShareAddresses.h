// This computer's IPv4 addresses, and the share's address as the user sees and types it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view AnyAddress = "0.0.0.0";
constexpr int LowestSharePort = 1024;
constexpr int HighestSharePort = 65535;

using TOctets = std::array<int, 4>;

// Nothing unless an interface could have this address, or it is the wildcard.
std::optional<TOctets> ParseLocalIPv4(std::string_view text);

// Valid, in plain decimal and each once, those of home networks first. "0.0.0.0" and "127.0.0.1" are always there.
std::vector<std::string> RankLocalAddresses(std::vector<std::string> addresses);
std::vector<std::string> ListLocalIPv4Addresses();
// The one that other devices are most likely to reach.
std::string FirstLocalAddress();

// For the wildcard it names the first local address.
std::string ShareUrlFor(std::string_view address, int port);

struct TShareEndpoint {
    std::string Address; // In plain decimal.
    int Port = 0;
};

// These throw what the user must mend.
TShareEndpoint CheckListenEndpoint(std::string_view address, int port);
TShareEndpoint ParseShareUrl(std::string_view text);
