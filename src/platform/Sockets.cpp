#include "platform/Sockets.h"

#include "platform/Errors.h"
#include "platform/Scope.h"

#include <ws2tcpip.h>

TWinsock::TWinsock()
{
    WSADATA data;
    if (const int error = WSAStartup(MAKEWORD(2, 2), &data))
        throw ESystemError(error);
}

TWinsock::~TWinsock()
{
    WSACleanup();
}

TUniqueSocket OpenSocket(int type)
{
    return TUniqueSocket{WSASocketW(AF_INET, type, 0, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT)};
}

bool SetSocketOption(SOCKET socket, int level, int option, int value)
{
    return setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

bool SetNonBlocking(SOCKET socket)
{
    u_long on = 1;
    return ioctlsocket(socket, FIONBIO, &on) == 0;
}

bool WouldBlock()
{
    return WSAGetLastError() == WSAEWOULDBLOCK;
}

std::optional<sockaddr_in> MakeAddress(const std::string& address, int port)
{
    sockaddr_in result = LoopbackAddress(port);
    if (inet_pton(AF_INET, address.c_str(), &result.sin_addr) != 1)
        return std::nullopt;
    return result;
}

sockaddr_in LoopbackAddress(int port)
{
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<u_short>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::string AddressText(in_addr address)
{
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

std::vector<std::string> ComputerAddresses()
{
    char name[256] = "";
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (gethostname(name, sizeof name - 1) != 0 || getaddrinfo(name, nullptr, &wanted, &found) != 0)
        return {};
    const TScopeExit freeFound{[found] { freeaddrinfo(found); }};
    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next)
        addresses.push_back(AddressText(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr));
    return addresses;
}

bool BindSocket(SOCKET socket, const sockaddr_in& address)
{
    return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

int LocalPort(SOCKET socket)
{
    sockaddr_in address{};
    int size = sizeof address;
    return getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 ? ntohs(address.sin_port) : 0;
}

TSocketWait WaitForSocket(SOCKET socket, TSocketEvent event, std::chrono::milliseconds timeout)
{
    const bool reading = event == TSocketEvent::Readable;
    fd_set wanted{1, {socket}}, failed{1, {socket}};
    const auto milliseconds = std::max<int64_t>(timeout.count(), 0);
    timeval limit{static_cast<long>(milliseconds / 1000), static_cast<long>(milliseconds % 1000 * 1000)};
    const int count =
        reading ? select(0, &wanted, nullptr, nullptr, &limit) : select(0, nullptr, &wanted, &failed, &limit);
    if (count == 0)
        return TSocketWait::TimedOut;
    return count > 0 && (reading || failed.fd_count == 0) ? TSocketWait::Ready : TSocketWait::Failed;
}
