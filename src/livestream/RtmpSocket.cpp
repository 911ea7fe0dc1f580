/*
 * Drives a non-blocking loopback connection with short waits, so that another thread can stop it.
 * SendAll and ReceiveHandshake repeat their step in Transfer until the full size is done, while
 * ReceiveSome takes whatever one read gives. Their waits go through WaitSocket, which looks at the
 * stop flag before and after, so Abort takes effect within about one wait. Failures come out as
 * EUserError.
 */
#include "livestream/RtmpSocket.h"

#include "platform/Errors.h"

namespace {

using TClock = std::chrono::steady_clock;

bool HasError(SOCKET socket)
{
    int error = 0, size = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0 || error != 0;
}

} // namespace

TRtmpSocket::TRtmpSocket()
{
    // Winsock is set up in the body, not in the member's initializer, so that its ESystemError can
    // be turned into an EUserError.
    try {
        m_winsock.emplace();
    } catch (const ESystemError&) {
        throw EUserError("无法初始化本机 RTMP 网络");
    }
}

void TRtmpSocket::Connect(int port)
{
    m_socket = OpenSocket();
    if (!m_socket)
        throw EUserError("无法创建本机 RTMP 连接");
    // This has to come before connect, which would otherwise block where Abort cannot reach it.
    if (!SetNonBlocking(m_socket.get()))
        throw EUserError("无法配置 RTMP 非阻塞连接");
    SetSocketOption(m_socket.get(), IPPROTO_TCP, TCP_NODELAY, 1);

    const auto address = LoopbackAddress(port);
    if (connect(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && !WouldBlock())
        throw EUserError("无法连接本机 SRS 服务");
    for (const auto deadline = TClock::now() + RtmpTimeout; !WaitSocket(TSocketEvent::Writable, RtmpWaitStep);) {
        if (TClock::now() >= deadline)
            throw EUserError("连接本机 SRS 超时");
    }
    // Being writable only says that the attempt is over; the socket's error tells how it went.
    if (HasError(m_socket.get()))
        throw EUserError("无法连接本机 SRS 服务");
}

// If a send of 4108 bytes takes only 3000, the next step gets done = 3000 and a rest of 1108. The
// deadline counts from the start but is looked at only when the socket would block, so a transfer
// that keeps moving is not cut off. A count of 0 means that the connection is gone.
void TRtmpSocket::Transfer(size_t size, TSocketEvent event, const char* broken, const char* late, auto&& step)
{
    const auto deadline = TClock::now() + RtmpTimeout;
    for (size_t done = 0; done < size;) {
        CheckStopped();
        const int count = step(done, static_cast<int>(size - done));
        if (count > 0)
            done += count;
        else if (count == 0 || !WouldBlock())
            throw EUserError(broken);
        else if (TClock::now() >= deadline)
            throw EUserError(late);
        else
            WaitSocket(event, RtmpWaitStep);
    }
}

void TRtmpSocket::SendAll(std::string_view bytes)
{
    Transfer(bytes.size(), TSocketEvent::Writable, "本机 RTMP 发布连接已断开", "本机 RTMP 发送超时",
             [&](size_t done, int rest) { return send(m_socket.get(), bytes.data() + done, rest, 0); });
}

std::string TRtmpSocket::ReceiveHandshake(size_t size)
{
    std::string bytes(size, '\0');
    Transfer(size, TSocketEvent::Readable, "本机 RTMP 握手连接已断开", "本机 RTMP 握手超时",
             [&](size_t done, int rest) { return recv(m_socket.get(), bytes.data() + done, rest, 0); });
    // Handshake bytes count too, as acknowledgements report everything received.
    m_bytesReceived += size;
    return bytes;
}

std::string_view TRtmpSocket::ReceiveSome(std::chrono::milliseconds wait)
{
    if (!WaitSocket(TSocketEvent::Readable, wait))
        return {};
    const int count = recv(m_socket.get(), m_received.data(), static_cast<int>(m_received.size()), 0);
    if (count == 0)
        throw EUserError("本机 SRS 已断开 RTMP 连接");
    if (count < 0 && !WouldBlock())
        throw EUserError("本机 RTMP 接收失败");
    // A socket reported as readable may still have nothing to give; the -1 then becomes an empty
    // result.
    const size_t size = std::max(count, 0);
    m_bytesReceived += size;
    return {m_received.data(), size};
}

void TRtmpSocket::CheckStopped() const
{
    if (m_stopped)
        throw EUserError("RTMP 发布已停止");
}

bool TRtmpSocket::WaitSocket(TSocketEvent event, std::chrono::milliseconds wait) const
{
    // The first check saves a pointless wait, the second lets a stop during the wait win over a
    // socket error.
    CheckStopped();
    const auto result = WaitForSocket(m_socket.get(), event, wait);
    CheckStopped();
    if (result == TSocketWait::Failed)
        throw EUserError(HasError(m_socket.get()) ? "本机 RTMP 连接失败" : "本机 RTMP 连接已断开");
    return result == TSocketWait::Ready;
}
