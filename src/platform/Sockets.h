// IPv4 sockets: Winsock's lifetime, ownership, addresses and waiting.
#pragma once

#include <winsock2.h>

#include "platform/Handles.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Keeps Winsock started.
class TWinsock {
public:
    TWinsock();
    TWinsock(const TWinsock&) = delete;
    ~TWinsock();
};

namespace Closers {
inline void Socket(SOCKET socket)
{
    closesocket(socket);
}
} // namespace Closers

using TUniqueSocket = TUnique<SOCKET, Closers::Socket>;

// Not inherited by child processes. Empty on failure, with the reason in WSAGetLastError.
TUniqueSocket OpenSocket(int type = SOCK_STREAM);

bool SetSocketOption(SOCKET socket, int level, int option, int value);
bool SetNonBlocking(SOCKET socket);
// Whether the call that has just failed on a non-blocking socket only had to wait.
bool WouldBlock();

// Nothing unless the text is a dotted IPv4 address.
std::optional<sockaddr_in> MakeAddress(const std::string& address, int port);
sockaddr_in LoopbackAddress(int port);
std::string AddressText(in_addr address);
// What this computer's name resolves to; empty on failure.
std::vector<std::string> ComputerAddresses();
bool BindSocket(SOCKET socket, const sockaddr_in& address);
// The port that a socket is bound to; 0 on failure.
int LocalPort(SOCKET socket);

enum class TSocketEvent { Readable, Writable };
enum class TSocketWait { Ready, TimedOut, Failed };

// A connect that is refused gives Failed.
TSocketWait WaitForSocket(SOCKET socket, TSocketEvent event, std::chrono::milliseconds timeout);
