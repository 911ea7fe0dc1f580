#include "fileshare/ShareListener.h"

#include "platform/DateTime.h"
#include "platform/Errors.h"

using namespace std::chrono_literals;

namespace {

constexpr size_t MostClients = 8;
constexpr int Backlog = 8;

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
    if (!address || !BindSocket(socket, *address) || listen(socket, Backlog) != 0)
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
    if (WaitForRoom())
        m_clients.push_back(std::async(std::launch::async, &TShareListener::Serve, this, std::move(socket), stop));
    else
        TShareClient{std::move(socket), stop}.SendShareReply(THttpStatus::ServiceUnavailable, "共享繁忙，请稍后重试",
                                                             PlainTextHeader);
}

// A browser opens its next connection the moment it has read a reply, while that reply's thread is still ending.
bool TShareListener::WaitForRoom()
{
    for (const auto deadline = TickCount() + SocketWaitStep;; m_clients.front().wait_for(5ms)) {
        m_clients.remove_if([](const auto& client) { return client.wait_for(0s) == std::future_status::ready; });
        if (m_clients.size() < MostClients || TickCount() >= deadline)
            return m_clients.size() < MostClients;
    }
}

void TShareListener::Serve(TUniqueSocket socket, std::stop_token stop) const
{
    TShareClient client{std::move(socket), std::move(stop)};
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
