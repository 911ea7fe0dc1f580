/*
 * Cuts outgoing messages into chunks and joins incoming chunks into messages. On the receiving
 * side the caller adds bytes with Append and then calls ParseChunk until it returns false. Each
 * chunk stream has a channel that remembers its last header and unfinished payload, so messages on
 * different streams may interleave. A finished message reaches Complete, which applies changes to
 * the chunk stream or calls the handler.
 */
#include "livestream/RtmpChunks.h"

#include "livestream/ByteOrder.h"
#include "platform/Errors.h"
#include "platform/Format.h"

namespace {

// The order matters: the values index MessageHeaderBytes, and a smaller one carries more fields,
// which ParseChunk tests with <=.
enum TChunkFormat { FullHeader, SameStream, TimestampOnly, NoHeader };

constexpr size_t MessageHeaderBytes[]{11, 7, 3, 0};
constexpr uint32_t Max24Bits = 0xFFFFFF;
constexpr size_t MaxChannels = 64;
constexpr size_t MaxUnparsedBytes = 2 << 20;
constexpr size_t MaxChunkSize = 1 << 20;

struct TBasicHeader {
    int Format;
    uint64_t ChunkStream;
    size_t Size;
};

// The top two bits are the format, the other six the id. Ids 0 and 1 instead say that one or two
// more bytes hold the id less 64: 0xC6 is format 3 on stream 6, while 0x00 0x06 is format 0 on
// stream 70.
std::optional<TBasicHeader> ParseBasicHeader(std::string_view bytes)
{
    constexpr int FirstLongId = 64;
    if (bytes.empty())
        return std::nullopt;
    const uint8_t first = bytes.front(), shortId = first & 0x3F;
    const size_t idBytes = shortId < 2 ? shortId + 1 : 0;
    if (bytes.size() <= idBytes)
        return std::nullopt;
    return TBasicHeader{first >> 6, idBytes ? FirstLongId + ReadLittleEndian(bytes.substr(1, idBytes)) : shortId,
                        1 + idBytes};
}

} // namespace

void WriteChunks(const TRtmpHeader& header, std::string_view payload, size_t chunkSize,
                 const std::function<void(std::string_view)>& send)
{
    if (payload.size() > Max24Bits)
        throw EUserError("RTMP 消息过大");
    // From 0xFFFFFF ms on, about 4 hours 39 minutes, the 24-bit field only marks that the real
    // time follows in 4 bytes, which the continuation chunks repeat.
    const auto extended = header.Timestamp >= Max24Bits ? BigEndian(header.Timestamp, 4) : "";
    auto chunk = static_cast<char>(header.ChunkStream) + BigEndian(std::min(header.Timestamp, Max24Bits), 3) +
                 BigEndian(payload.size(), 3) + static_cast<char>(header.Type) + LittleEndian(header.MessageStream, 4);
    // With chunks of 4096, a payload of 10,000 bytes goes out as 4096, 4096 and 1808. An empty
    // payload still sends its header once.
    do {
        const auto piece = payload.substr(0, chunkSize);
        payload.remove_prefix(piece.size());
        send(chunk.append(extended).append(piece));
        chunk = static_cast<char>(NoHeader << 6 | header.ChunkStream);
    } while (!payload.empty());
}

void TChunkReader::Append(std::string_view bytes)
{
    // Parsed bytes are dropped here, so the rest of the buffer moves once per Append and not once
    // per chunk.
    m_buffer.erase(0, std::exchange(m_parsed, 0));
    if (m_buffer.size() + bytes.size() > MaxUnparsedBytes)
        throw EUserError("RTMP 接收缓冲区过大");
    m_buffer += bytes;
}

bool TChunkReader::ParseChunk()
{
    const auto bytes = std::string_view{m_buffer}.substr(m_parsed);
    const auto basic = ParseBasicHeader(bytes);
    if (!basic)
        return false;
    // The shorter formats reuse fields of an earlier header, so a new channel has to start with a
    // full one.
    if (!m_channels.contains(basic->ChunkStream)) {
        if (basic->Format != FullHeader)
            throw EUserError(Format("RTMP 通道 {} 缺少初始消息头（格式 {}）", basic->ChunkStream, basic->Format));
        if (m_channels.size() == MaxChannels)
            throw EUserError("RTMP 分块通道过多");
    }
    auto& channel = m_channels[basic->ChunkStream];
    if (!channel.Payload.empty() && basic->Format != NoHeader)
        throw EUserError("RTMP 分块消息被截断");

    const auto fields = bytes.substr(basic->Size, MessageHeaderBytes[basic->Format]);
    if (fields.size() < MessageHeaderBytes[basic->Format])
        return false;
    // Changes go into a copy, since an incomplete chunk is parsed again from its start once more
    // bytes are there.
    auto header = channel.Header;
    if (basic->Format <= TimestampOnly)
        header.Extended = ReadBigEndian(fields.substr(0, 3)) == Max24Bits;
    if (basic->Format <= SameStream) {
        header.Length = ReadBigEndian(fields.substr(3, 3));
        header.Type = static_cast<TRtmpType>(fields[6]);
    }
    const size_t dataStart = basic->Size + fields.size() + (header.Extended ? 4 : 0);
    // A message of 300 bytes in chunks of 128 takes 128, 128 and 44. The subtraction cannot
    // underflow, because Length never changes while a payload is under way.
    const size_t dataSize = std::min(m_chunkSize, header.Length - channel.Payload.size());
    if (bytes.size() < dataStart + dataSize)
        return false;

    channel.Header = header;
    channel.Payload += bytes.substr(dataStart, dataSize);
    m_parsed += dataStart + dataSize;
    if (channel.Payload.size() == header.Length)
        Complete(header.Type, std::exchange(channel.Payload, {}));
    return true;
}

void TChunkReader::Complete(TRtmpType type, std::string_view payload)
{
    if (type == TRtmpType::SetChunkSize) {
        if (payload.size() != 4)
            throw EUserError("RTMP 分块大小消息无效");
        // The new size applies from the next chunk on. A chunk is consumed only whole, so it has
        // to fit into the receive buffer.
        m_chunkSize = ReadBigEndian(payload);
        if (m_chunkSize < 1 || m_chunkSize > MaxChunkSize)
            throw EUserError("RTMP 分块大小无效");
    } else if (type != TRtmpType::Abort) {
        m_handler(type, payload);
    } else if (payload.size() == 4) {
        // Drops the unfinished message but keeps the channel's header, which later short headers
        // build on.
        if (const auto channel = m_channels.find(ReadBigEndian(payload)); channel != m_channels.end())
            channel->second.Payload.clear();
    }
}
