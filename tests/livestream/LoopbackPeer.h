// The other end of a connection, played by a test with blocking calls.
#pragma once

#include "platform/Sockets.h"

#include "TestSupport.h"

// Owns one connected socket and closes it on destruction, which the other side sees as the end of
// the connection.
class TPeer {
public:
    explicit TPeer(TUniqueSocket socket) : m_socket(std::move(socket))
    {
        // Twenty seconds without data end a read, so a failing test does not hang.
        SetSocketOption(m_socket.get(), SOL_SOCKET, SO_RCVTIMEO, 20'000);
    }

    static TPeer ConnectTo(int port)
    {
        auto socket = OpenSocket();
        const auto address = LoopbackAddress(port);
        REQUIRE(connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        return TPeer{std::move(socket)};
    }

    void Send(std::string_view bytes) { send(m_socket.get(), bytes.data(), static_cast<int>(bytes.size()), 0); }

    // A closed connection also makes the socket readable, so it does not count as silent.
    bool IsSilentFor(std::chrono::milliseconds time) const
    {
        return WaitForSocket(m_socket.get(), TSocketEvent::Readable, time) == TSocketWait::TimedOut;
    }

    // Fewer when the connection ends.
    std::string Receive(size_t size = 1 << 16)
    {
        std::string bytes(size, '\0');
        size_t done = 0;
        // One recv may deliver less than was asked for, so it is repeated. The end of the
        // connection, an error and the timeout all stop the loop.
        for (int count; done < size && (count = recv(m_socket.get(), &bytes[done], int(size - done), 0)) > 0;)
            done += count;
        return bytes.substr(0, done);
    }

private:
    TUniqueSocket m_socket;
};

class TListener {
public:
    // Port 0 lets the system pick a free port, which Port then reports.
    TListener() { REQUIRE((BindSocket(m_socket.get(), LoopbackAddress(0)) && listen(m_socket.get(), 4) == 0)); }

    int Port() const { return LocalPort(m_socket.get()); }

    TPeer Accept()
    {
        REQUIRE(WaitForSocket(m_socket.get(), TSocketEvent::Readable, 20s) == TSocketWait::Ready);
        return TPeer{TUniqueSocket{accept(m_socket.get(), nullptr, nullptr)}};
    }

private:
    // Declared before the socket, so Winsock is started first and outlives it.
    TWinsock m_winsock;
    TUniqueSocket m_socket = OpenSocket();
};
