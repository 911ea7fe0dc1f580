// Accepts connections on a free loopback port and answers each on a thread of its own.
#pragma once

#include "platform/Sockets.h"

#include "livestream/BridgeHttp.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class TBridgeServer {
public:
    // Called on many threads at once.
    using THandler = std::function<TBridgeResponse(const TBridgeRequest&)>;

    explicit TBridgeServer(THandler handler);

    int Port() const { return m_port; }
    // Until every connection taken so far has had its answer and been closed, or the time is up.
    void WaitUntilIdle(std::chrono::milliseconds timeout);

private:
    void AcceptConnections(std::stop_token stop);
    void Serve(SOCKET socket, const std::stop_token& stop) const;
    void CountConnection(int change);

    THandler m_handler;
    TUniqueSocket m_socket;
    int m_port = 0;
    std::mutex m_countLock;
    std::condition_variable m_countChanged;
    int m_connections = 0;
    std::jthread m_listener; // Owns the workers, which share its stop token.
};
