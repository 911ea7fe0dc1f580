// The publisher's connection to the media server. No call blocks for long, and another thread can abort any of them.
#pragma once

#include "platform/Sockets.h"

#include <atomic>

constexpr std::chrono::milliseconds RtmpTimeout{5000};
constexpr std::chrono::milliseconds RtmpWaitStep{100};

class TRtmpSocket {
public:
    TRtmpSocket();

    bool IsOpen() const { return bool{m_socket}; }
    uint64_t BytesReceived() const { return m_bytesReceived; }

    void Connect(int port);
    void SendAll(std::string_view bytes);
    std::string ReceiveHandshake(size_t size);
    // Empty when nothing came in that time. Valid until the next call.
    std::string_view ReceiveSome(std::chrono::milliseconds wait);

    // From any thread. The waits are short, so the flag alone ends them.
    void Abort() { m_stopped = true; }
    void CheckStopped() const;

private:
    bool WaitSocket(TSocketEvent event, std::chrono::milliseconds wait) const;
    // Repeats a send or a receive, which is told how much is done, until the whole size is.
    void Transfer(size_t size, TSocketEvent event, const char* broken, const char* late, auto&& step);

    std::optional<TWinsock> m_winsock;
    TUniqueSocket m_socket;
    std::atomic<bool> m_stopped = false;
    uint64_t m_bytesReceived = 0;
    std::string m_received = std::string(65536, '\0');
};
