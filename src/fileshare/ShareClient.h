// One connection of the share server. Every wait is bounded, and ends soon after the server begins to stop.
#pragma once

#include "fileshare/Http.h"
#include "fileshare/SocketDrain.h"

#include <functional>
#include <span>
#include <stop_token>

// How soon a waiting thread notices a stop.
constexpr std::chrono::milliseconds SocketWaitStep{100};
constexpr size_t TransferChunkSize = 65536;

constexpr std::string_view PlainTextHeader = "Content-Type: text/plain; charset=utf-8\r\n";

// Ends a request without a reply: the peer has gone, or the server is stopping.
struct EConnectionEnded : std::exception {};

// The whole of a reply. Each of the extra header lines ends in CR LF.
std::string ShareReplyText(THttpStatus status, std::string_view body, std::string_view extraHeaders = {});

// It carries one request, and is closed when the object goes; after a reply, by the drain.
class TShareClient {
public:
    // The socket is non-blocking.
    TShareClient(TUniqueSocket socket, std::stop_token stop, TSocketDrain& drain)
        : m_socket(std::move(socket)), m_stop(std::move(stop)), m_drain(drain)
    {}
    TShareClient(const TShareClient&) = delete;
    ~TShareClient();

    // The address of this computer that the peer connected to; empty when Winsock cannot tell.
    std::string ArrivedAt() const;

    // Up to and including the empty line. What came after it is kept for ShareReceive.
    std::string ReceiveHead();
    // At least one byte, in the buffer. The request is refused when the deadline (a TickCount) passes, when the peer
    // falls silent, or as soon as it is no longer permitted.
    std::string_view ShareReceive(std::span<char> buffer, std::chrono::milliseconds deadline,
                                  const std::function<bool()>& permitted = {});

    // False when the peer has gone or stalled, or the server is stopping.
    bool ShareSendAll(std::string_view bytes);
    void SendShareReply(THttpStatus status, std::string_view body, std::string_view extraHeaders = {});
    void SendShareError(THttpStatus status) { SendShareReply(status, "请求无法完成", PlainTextHeader); }

private:
    TUniqueSocket m_socket;
    std::stop_token m_stop;
    TSocketDrain& m_drain;
    bool m_replied = false;
    std::string m_afterHead;
};
