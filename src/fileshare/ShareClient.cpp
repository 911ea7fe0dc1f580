#include "fileshare/ShareClient.h"

#include "platform/DateTime.h"
#include "platform/Format.h"

using namespace std::chrono_literals;

namespace {

constexpr auto LongestSilence = 5s;

} // namespace

std::string ShareReplyText(THttpStatus status, std::string_view body, std::string_view extraHeaders)
{
    return Format("HTTP/1.1 {} {}\r\n"
                  "Connection: close\r\n"
                  "X-Content-Type-Options: nosniff\r\n"
                  "Referrer-Policy: no-referrer\r\n"
                  "Cache-Control: no-store\r\n"
                  "{}Content-Length: {}\r\n\r\n",
                  static_cast<int>(status), ReasonPhrase(status), extraHeaders, body.size())
        .append(body);
}

TShareClient::~TShareClient()
{
    if (m_replied)
        m_drain.Add(std::move(m_socket));
    else
        shutdown(m_socket.get(), SD_BOTH);
}

std::string TShareClient::ArrivedAt() const
{
    sockaddr_in address{};
    int size = sizeof address;
    return getsockname(m_socket.get(), reinterpret_cast<sockaddr*>(&address), &size) == 0
               ? AddressText(address.sin_addr)
               : std::string{};
}

std::string TShareClient::ReceiveHead()
{
    constexpr auto HeadTime = 3s;
    constexpr size_t LongestHead = 16384;
    constexpr std::string_view EmptyLine = "\r\n\r\n";
    const auto deadline = TickCount() + HeadTime;
    std::string head;
    for (char block[4096];;) {
        const size_t searched = head.size() - std::min(head.size(), EmptyLine.size());
        head += ShareReceive(block, deadline);
        const size_t at = head.find(EmptyLine, searched);
        const size_t length = at == head.npos ? head.size() : at + EmptyLine.size();
        Require(length <= LongestHead, THttpStatus::BadRequest);
        if (at != head.npos) {
            m_afterHead = head.substr(length);
            return head.substr(0, length);
        }
    }
}

std::string_view TShareClient::ShareReceive(std::span<char> buffer, std::chrono::milliseconds deadline,
                                            const std::function<bool()>& permitted)
{
    if (!m_afterHead.empty()) {
        const size_t count = m_afterHead.copy(buffer.data(), buffer.size());
        m_afterHead.erase(0, count);
        return {buffer.data(), count};
    }
    deadline = std::min(deadline, TickCount() + LongestSilence);
    while (!m_stop.stop_requested()) {
        Require(!permitted || permitted(), THttpStatus::Forbidden);
        Require(TickCount() < deadline, THttpStatus::RequestTimeout);
        const int count = recv(m_socket.get(), buffer.data(), static_cast<int>(buffer.size()), 0);
        if (count > 0)
            return {buffer.data(), static_cast<size_t>(count)};
        if (count == 0 || !WouldBlock() ||
            WaitForSocket(m_socket.get(), TSocketEvent::Readable, SocketWaitStep) == TSocketWait::Failed)
            break;
    }
    throw EConnectionEnded{};
}

bool TShareClient::ShareSendAll(std::string_view bytes)
{
    for (auto deadline = TickCount() + LongestSilence; !bytes.empty();) {
        if (m_stop.stop_requested() || TickCount() >= deadline)
            return false;
        const int count = send(m_socket.get(), bytes.data(), std::min(bytes.size(), TransferChunkSize), 0);
        if (count > 0) {
            bytes.remove_prefix(count);
            deadline = TickCount() + LongestSilence;
        } else if (!WouldBlock() ||
                   WaitForSocket(m_socket.get(), TSocketEvent::Writable, SocketWaitStep) == TSocketWait::Failed) {
            return false;
        }
    }
    return true;
}

void TShareClient::SendShareReply(THttpStatus status, std::string_view body, std::string_view extraHeaders)
{
    m_replied = ShareSendAll(ShareReplyText(status, body, extraHeaders));
}
