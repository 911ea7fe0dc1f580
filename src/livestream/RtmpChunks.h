// RTMP's chunk stream: messages cut into chunks, and put together again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

enum class TRtmpType : uint8_t {
    SetChunkSize = 1,
    Abort = 2,
    Acknowledgement = 3,
    UserControl = 4,
    WindowAcknowledgementSize = 5,
    SetPeerBandwidth = 6,
    Video = 9,
    Amf3Command = 17,
    Amf0Command = 20
};

constexpr size_t InitialChunkSize = 128;

struct TRtmpHeader {
    int ChunkStream = 0; // 2 to 63.
    TRtmpType Type{};
    uint32_t MessageStream = 0;
    uint32_t Timestamp = 0;
};

void WriteChunks(const TRtmpHeader& header, std::string_view payload, size_t chunkSize,
                 const std::function<void(std::string_view chunk)>& send);

// Obeys the messages that steer the chunk stream itself, and hands all others on. A publisher has no use for the
// timestamps and message streams of what it receives.
class TChunkReader {
public:
    using THandler = std::function<void(TRtmpType, std::string_view payload)>;

    explicit TChunkReader(THandler handler) : m_handler(std::move(handler)) {}

    void Append(std::string_view bytes);
    // False, with nothing consumed, until a whole chunk is there.
    bool ParseChunk();

private:
    struct TMessageHeader {
        size_t Length = 0;
        TRtmpType Type{};
        bool Extended = false; // Each chunk carries a 32-bit timestamp.
    };
    struct TChannel {
        TMessageHeader Header;
        std::string Payload; // Of the message under way.
    };

    void Complete(TRtmpType type, std::string_view payload);

    THandler m_handler;
    std::string m_buffer;
    size_t m_parsed = 0;
    size_t m_chunkSize = InitialChunkSize;
    std::map<uint64_t, TChannel> m_channels;
};
