// The share server's listening socket, the thread that accepts on it, and a thread for each connection.
#pragma once

#include "fileshare/ShareAddresses.h"
#include "fileshare/ShareClient.h"

#include <atomic>
#include <future>
#include <list>
#include <random>
#include <thread>

struct TListenSocket {
    TWinsock Winsock;
    TUniqueSocket Socket;
};

// Throws a message for the user. It is shared because a restart on the same address keeps it open.
std::shared_ptr<TListenSocket> CreateListenSocket(const TShareEndpoint& endpoint);

// Serves from its construction on. Destroying it ends the connections and waits for their threads.
class TShareListener {
public:
    // Runs on a connection's thread. ERequestRefused and any other exception from it become an error reply.
    using THandler = std::function<void(TShareClient&)>;

    TShareListener(std::shared_ptr<TListenSocket> socket, THandler handler);

    const std::shared_ptr<TListenSocket>& Socket() const { return m_socket; }

private:
    void Run(const std::stop_token& stop) noexcept;
    void Admit(TUniqueSocket socket, const std::stop_token& stop);
    void Refuse(TUniqueSocket socket);
    void Serve(TUniqueSocket socket, std::stop_token stop);

    std::shared_ptr<TListenSocket> m_socket;
    THandler m_handler;
    TSocketDrain m_drain;
    std::list<std::future<void>> m_clients; // The accepting thread's alone. Each waits for its thread when it goes.
    // Connections that have not had their reply yet. A client thread ends right after its reply, so the few that are
    // still ending are not counted.
    std::atomic<size_t> m_serving = 0;
    std::minstd_rand m_random{std::random_device{}()}; // The accepting thread's alone.
    std::jthread m_thread;
};
