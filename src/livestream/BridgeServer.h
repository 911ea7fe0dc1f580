// Accepts connections on a free loopback port and answers each on a thread of its own.
#pragma once

#include "platform/Sockets.h"

#include "livestream/BridgeHttp.h"

#include <thread>

class TBridgeServer {
public:
    // Called on many threads at once.
    using THandler = std::function<TBridgeResponse(const TBridgeRequest&)>;

    explicit TBridgeServer(THandler handler);

    int Port() const { return m_port; }

private:
    void AcceptConnections(std::stop_token stop) const;
    void Serve(SOCKET socket, const std::stop_token& stop) const;

    THandler m_handler;
    TUniqueSocket m_socket;
    int m_port = 0;
    std::jthread m_listener; // Owns the workers, which share its stop token.
};
