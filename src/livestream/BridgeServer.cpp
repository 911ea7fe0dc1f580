#include "livestream/BridgeServer.h"

#include "platform/Errors.h"

#include <atomic>
#include <list>

using namespace std::chrono_literals;

namespace {

using TClock = std::chrono::steady_clock;

constexpr int Backlog = 64;
constexpr size_t MaxWorkers = 256;
constexpr size_t MaxSendBytes = 16384;
constexpr auto WaitStep = 100ms;
constexpr auto RequestTimeout = 3000ms;
constexpr auto ResponseTimeout = 2000ms;
constexpr auto LingerTimeout = 200ms;

struct TSRSBridgeWorker {
    std::atomic<bool> Done = false;
    std::jthread Thread;
};

bool AwaitSocket(SOCKET socket, TSocketEvent event, TClock::time_point deadline, const std::stop_token& stop)
{
    while (!stop.stop_requested() && TClock::now() < deadline) {
        if (const auto result = WaitForSocket(socket, event, WaitStep); result != TSocketWait::TimedOut)
            return result == TSocketWait::Ready;
    }
    return false;
}

// Nothing when the peer has closed or the time is up.
std::string Receive(SOCKET socket, TClock::time_point deadline, const std::stop_token& stop)
{
    char bytes[4096];
    while (AwaitSocket(socket, TSocketEvent::Readable, deadline, stop)) {
        const int count = recv(socket, bytes, sizeof bytes, 0);
        if (count > 0)
            return std::string(bytes, count);
        if (count == 0 || !WouldBlock())
            break;
    }
    return {};
}

void SendResponse(SOCKET socket, const TBridgeResponse& response, const std::stop_token& stop)
{
    const auto text = FormatResponse(response);
    const auto deadline = TClock::now() + ResponseTimeout;
    for (std::string_view rest = text; !rest.empty();) {
        const int count = send(socket, rest.data(), static_cast<int>(std::min(rest.size(), MaxSendBytes)), 0);
        if (count > 0)
            rest.remove_prefix(count);
        else if (!WouldBlock() || !AwaitSocket(socket, TSocketEvent::Writable, deadline, stop))
            return;
    }
    // Closing with unread input would reset the connection, and the peer could lose the answer.
    shutdown(socket, SD_SEND);
    for (const auto end = TClock::now() + LingerTimeout; !Receive(socket, end, stop).empty();) {
    }
}

// A failure costs one connection, which its peer sees closed; the stream goes on.
void KeepServing(auto&& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        OutputDebugStringA(error.what());
    }
}

} // namespace

TBridgeServer::TBridgeServer(THandler handler) : m_handler(std::move(handler)), m_socket(OpenSocket())
{
    if (!m_socket)
        throw ESystemError(WSAGetLastError());
    SetSocketOption(m_socket.get(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1);
    if (!BindSocket(m_socket.get(), LoopbackAddress(0)))
        throw EUserError("Unable to bind the local SRS bridge");
    m_port = LocalPort(m_socket.get());
    if (m_port == 0)
        throw EUserError("Unable to query the local SRS bridge");
    // Non-blocking, because a connection may be gone again by the time we accept it.
    if (!SetNonBlocking(m_socket.get()) || listen(m_socket.get(), Backlog) != 0)
        throw EUserError("Unable to listen on the local SRS bridge");
    m_listener = std::jthread{[this](std::stop_token stop) { AcceptConnections(stop); }};
}

void TBridgeServer::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock{m_countLock};
    m_countChanged.wait_for(lock, timeout, [this] { return m_connections == 0; });
}

void TBridgeServer::CountConnection(int change)
{
    {
        const std::scoped_lock lock{m_countLock};
        m_connections += change;
    }
    m_countChanged.notify_all();
}

void TBridgeServer::AcceptConnections(std::stop_token stop)
{
    std::list<TSRSBridgeWorker> workers;
    while (AwaitSocket(m_socket.get(), TSocketEvent::Readable, TClock::time_point::max(), stop)) {
        TUniqueSocket connection{accept(m_socket.get(), nullptr, nullptr)};
        workers.remove_if([](const TSRSBridgeWorker& worker) { return worker.Done || !worker.Thread.joinable(); });
        if (!connection || !SetNonBlocking(connection.get()) || workers.size() >= MaxWorkers)
            continue;
        KeepServing([&] {
            auto& worker = workers.emplace_back();
            CountConnection(+1);
            try {
                worker.Thread = std::jthread{[this, stop, &worker, socket = std::move(connection)]() mutable {
                    KeepServing([&] { Serve(socket.get(), stop); });
                    shutdown(socket.get(), SD_BOTH);
                    socket.reset();
                    worker.Done = true;
                    CountConnection(-1);
                }};
            } catch (...) {
                CountConnection(-1);
                throw;
            }
        });
    }
}

void TBridgeServer::Serve(SOCKET socket, const std::stop_token& stop) const
{
    const auto deadline = TClock::now() + RequestTimeout;
    const auto reading = ReadBridgeRequest([&] { return Receive(socket, deadline, stop); });
    if (const auto* request = std::get_if<TBridgeRequest>(&reading))
        SendResponse(socket, m_handler(*request), stop);
    else if (const auto* refusal = std::get_if<TBridgeResponse>(&reading))
        SendResponse(socket, *refusal, stop);
}
