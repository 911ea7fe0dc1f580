#include "livestream/LiveAddresses.h"

#include "platform/Errors.h"
#include "platform/Format.h"

TLivePorts TPortReservation::FindSessionPorts(int preferredHttpPort)
{
    constexpr int PreferredMediaPort = 8189;
    TLivePorts ports{.HttpPort = FindFreePort(SOCK_STREAM, preferredHttpPort, true),
                     .RtmpPort = FindFreePort(SOCK_STREAM, 0, false),
                     .ApiPort = FindFreePort(SOCK_STREAM, 0, false),
                     .MediaUdpPort = FindFreePort(SOCK_DGRAM, PreferredMediaPort, true)};
    ports.MediaTcpPort = FindFreePort(SOCK_STREAM, ports.MediaUdpPort, true);
    return ports;
}

int TPortReservation::FindFreePort(int socketType, int preferredPort, bool anyAddress)
{
    const SOCKET socket = m_sockets.emplace_back(OpenSocket(socketType)).get();
    if (!socket)
        throw EUserError("Unable to allocate listener socket");
    SetSocketOption(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1);
    for (const int port : {preferredPort, 0}) {
        auto address = LoopbackAddress(port);
        if (anyAddress)
            address.sin_addr.s_addr = INADDR_ANY;
        if (BindSocket(socket, address))
            return LocalPort(socket);
    }
    throw EUserError("Unable to find free port");
}

std::vector<std::string> BuildViewerUrls(std::span<const std::string> addresses, int port, std::string_view pathToken)
{
    constexpr std::string_view Loopback = "127.0.0.1";
    const auto urlOf = [&](std::string_view address) { return Format("http://{}:{}/{}/", address, port, pathToken); };
    std::vector<std::string> urls;
    for (const auto& address : addresses) {
        if (const auto url = urlOf(address); address != Loopback && std::ranges::find(urls, url) == urls.end())
            urls.insert(address.starts_with("192.168.") ? urls.begin() : urls.end(), url);
    }
    urls.push_back(urlOf(Loopback));
    return urls;
}
