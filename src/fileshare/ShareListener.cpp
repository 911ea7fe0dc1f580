#include "fileshare/ShareListener.h"

#include "platform/DateTime.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Scope.h"

using namespace std::chrono_literals;

namespace {

constexpr size_t MostClients = 8;

std::shared_ptr<TListenSocket> StartWinsock()
{
    try {
        return std::make_shared<TListenSocket>();
    } catch (const ESystemError&) {
        throw EUserError("网络初始化失败");
    }
}

} // namespace

std::shared_ptr<TListenSocket> CreateListenSocket(const TShareEndpoint& endpoint)
{
    auto listening = StartWinsock();
    listening->Socket = OpenSocket();
    if (!listening->Socket)
        throw EUserError("无法创建监听套接字");
    const SOCKET socket = listening->Socket.get();
    if (!SetSocketOption(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, TRUE))
        throw EUserError("无法设置独占监听");
    const auto address = MakeAddress(endpoint.Address, endpoint.Port);
    if (!address || !BindSocket(socket, *address) || listen(socket, SOMAXCONN) != 0)
        throw EUserError("端口已占用或监听失败");
    if (!SetNonBlocking(socket))
        throw EUserError("无法配置监听套接字");
    return listening;
}

TShareListener::TShareListener(std::shared_ptr<TListenSocket> socket, THandler handler)
    : m_socket(std::move(socket)), m_handler(std::move(handler)), m_thread([this](std::stop_token stop) { Run(stop); })
{}

void TShareListener::Run(const std::stop_token& stop) noexcept
{
    const SOCKET listening = m_socket->Socket.get();
    while (!stop.stop_requested()) {
        const auto wait = WaitForSocket(listening, TSocketEvent::Readable, SocketWaitStep);
        if (wait == TSocketWait::Failed)
            std::this_thread::sleep_for(SocketWaitStep);
        if (wait != TSocketWait::Ready || stop.stop_requested())
            continue;
        try {
            if (TUniqueSocket socket{accept(listening, nullptr, nullptr)}; socket && SetNonBlocking(socket.get()))
                Admit(std::move(socket), stop);
        } catch (const std::exception&) {
            // No thread or memory for this connection: it is closed, and the next may fare better.
        }
    }
}

void TShareListener::Admit(TUniqueSocket socket, const std::stop_token& stop)
{
    m_clients.remove_if([](const auto& client) { return client.wait_for(0s) == std::future_status::ready; });
    if (m_serving >= MostClients)
        return Refuse(std::move(socket));
    ++m_serving;
    try {
        m_clients.push_back(std::async(std::launch::async, &TShareListener::Serve, this, std::move(socket), stop));
    } catch (...) {
        --m_serving;
        throw;
    }
}

// The accepting thread must never wait on a peer: a fresh connection's send buffer takes the whole reply at once.
void TShareListener::Refuse(TUniqueSocket socket)
{
    // A browser that was turned away from a page shows this text, and loads the page again by itself a little
    // later; each at its own moment, so that they do not all come back at once.
    constexpr int SoonestRetrySeconds = 2, LatestRetrySeconds = 5;
    const int retrySeconds = std::uniform_int_distribution{SoonestRetrySeconds, LatestRetrySeconds}(m_random);
    const auto reply = ShareReplyText(THttpStatus::ServiceUnavailable, "共享繁忙，请稍后重试",
                                      Format("{}Refresh: {}\r\n", PlainTextHeader, retrySeconds));
    send(socket.get(), reply.data(), static_cast<int>(reply.size()), 0);
    m_drain.Add(std::move(socket));
}

void TShareListener::Serve(TUniqueSocket socket, std::stop_token stop)
{
    const TScopeExit served{[this] { --m_serving; }};
    TShareClient client{std::move(socket), std::move(stop), m_drain};
    try {
        m_handler(client);
    } catch (const EConnectionEnded&) {
        // Nobody is left to answer.
    } catch (const ERequestRefused& refusal) {
        client.SendShareError(refusal.Status);
    } catch (const std::exception&) {
        client.SendShareReply(THttpStatus::BadRequest, "Invalid request");
    }
}
