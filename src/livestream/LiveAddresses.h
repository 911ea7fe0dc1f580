// The ports of a session, and the addresses under which viewers reach it.
#pragma once

#include "platform/Sockets.h"

#include <span>
#include <vector>

struct TLivePorts {
    int HttpPort = 0; // The page and WHEP, on all interfaces.
    int RtmpPort = 0; // Loopback.
    int ApiPort = 0;  // Loopback.
    int MediaUdpPort = 0;
    int MediaTcpPort = 0;
};

// Keeps the ports that it found until it goes, so that none is handed out twice.
class TPortReservation {
public:
    TLivePorts FindSessionPorts(int preferredHttpPort);

private:
    int FindFreePort(int socketType, int preferredPort, bool anyAddress);

    std::vector<TUniqueSocket> m_sockets;
};

// Home networks first, this computer alone last.
std::vector<std::string> BuildViewerUrls(std::span<const std::string> addresses, int port, std::string_view pathToken);
