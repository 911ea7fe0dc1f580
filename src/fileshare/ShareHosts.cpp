#include "fileshare/ShareHosts.h"

#include "fileshare/Http.h"
#include "fileshare/ShareAddresses.h"
#include "platform/Text.h"

#include <windows.h>

bool IsShareHost(std::string_view host, const TShareHosts& hosts)
{
    if (const auto colon = host.rfind(':'); colon != host.npos) {
        if (ParseDigits(host.substr(colon + 1)) != hosts.Port)
            return false;
        host = host.substr(0, colon);
    }
    if (host.empty())
        return false;
    constexpr std::string_view LocalSuffix = ".local";
    const auto bare =
        host.size() > LocalSuffix.size() && SameText(host.substr(host.size() - LocalSuffix.size()), LocalSuffix)
            ? host.substr(0, host.size() - LocalSuffix.size())
            : host;
    if (SameText(host, "localhost"))
        return true;
    // Others on the network can answer for the computer's name, and so lead its own browser to a share that only
    // it was meant to reach.
    constexpr int LoopbackNetwork = 127;
    const auto listening = ParseLocalIPv4(hosts.ListenAddress);
    const bool loopbackOnly = listening && listening->front() == LoopbackNetwork;
    if (!loopbackOnly && !hosts.ComputerName.empty() && SameText(bare, hosts.ComputerName))
        return true;
    // Browsers send an address in plain decimal, which is how ours are written too.
    if (host == hosts.ListenAddress && host != AnyAddress)
        return true;
    if (hosts.ListenAddress != AnyAddress || host == AnyAddress || !ParseLocalIPv4(host))
        return false;
    return host == hosts.ArrivedAt || (hosts.LocalAddresses && std::ranges::count(hosts.LocalAddresses(), host) != 0);
}

std::string ComputerHostName()
{
    wchar_t name[256];
    DWORD size = std::size(name);
    return GetComputerNameExW(ComputerNameDnsHostname, name, &size) ? Narrow({name, size}) : std::string{};
}
