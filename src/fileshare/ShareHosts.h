// Which names a request may give for the share in its Host header. A web page whose own name an attacker points at
// this computer's address reaches the share from the user's browser, and only its Host still tells it apart.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TShareHosts {
    std::string ListenAddress; // "0.0.0.0" admits every address of this computer.
    int Port = 0;
    std::string ComputerName;
    std::string ArrivedAt; // The address that the connection came in on.
    // Asked only for an address that is none of the above.
    std::function<std::vector<std::string>()> LocalAddresses;
};

// One of the share's addresses, "localhost", or this computer's name bare or with ".local" unless the share listens
// on loopback alone; with the share's port or none. Case does not matter in a name.
bool IsShareHost(std::string_view host, const TShareHosts& hosts);

// This computer's host name as DNS knows it; empty when Windows cannot tell it.
std::string ComputerHostName();
