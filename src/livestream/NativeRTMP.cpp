/*
 * Opens an RTMP session and pushes H.264 frames into it. StartPublishing must come first: it
 * shakes hands and sends connect, createStream and publish, waiting after each command until
 * HandleMessage has noted the answer in m_progress. From then on SendVideoFrame stamps and sends
 * frames. After the handshake, what goes out passes through SendRtmpMessage, which also reads what
 * has come in, while ProcessIncoming may itself send answers; m_inReceive keeps that circle from
 * nesting.
 */
#include "livestream/NativeRTMP.h"

#include "livestream/ByteOrder.h"
#include "platform/Errors.h"
#include "platform/Scope.h"

namespace {

enum TChunkStream { ControlStream = 2, CommandStream = 3, VideoStream = 6 };
enum TUserControlEvent { StreamEnd = 1, PingRequest = 6, PingResponse = 7 };

constexpr char RtmpVersion = 3;
constexpr size_t HandshakeBytes = 1536;
constexpr size_t PublishingChunkSize = 4096;
constexpr int64_t TicksPerMillisecond = 10'000;
// A server that never stops talking must not keep us from sending.
constexpr int MaxChunksPerTurn = 4096;
constexpr int MaxReadsPerTurn = 16;

// The time, four zeros, and filler that need not be unpredictable.
std::string HandshakeGreeting()
{
    const uint32_t time = GetTickCount();
    uint32_t random = time ^ GetCurrentThreadId();
    std::string bytes(HandshakeBytes, '\0');
    for (char& byte : bytes) {
        random = random * 1664525 + 1013904223;
        // The top byte is taken because the low bits of such a generator repeat after a few steps.
        byte = static_cast<char>(random >> 24);
    }
    return bytes.replace(0, 8, BigEndian(time, 4) + BigEndian(0, 4));
}

} // namespace

TNativeRTMP::TNativeRTMP(int port, std::string_view streamPath, std::string user, std::string secret)
    : m_target(MakeRtmpTarget(port, streamPath, std::move(user), std::move(secret))),
      m_reader([this](TRtmpType type, std::string_view payload) { HandleMessage(type, payload); })
{}

void TNativeRTMP::StartPublishing(const TParameterSets& sets)
{
    m_socket.CheckStopped();
    // The socket stays open after a failure too, so a second attempt needs a new object.
    if (m_socket.IsOpen())
        throw EUserError("RTMP 连接已建立");
    if (!sets.AreValid())
        throw EUserError("Windows 编码器未提供有效的 H.264 参数");
    m_sets = sets;

    m_socket.Connect(m_target.Port);
    Handshake();
    // The announcement must go out before m_outChunkSize grows: until the server has read it, it
    // expects chunks of 128 bytes.
    SendControl(TRtmpType::SetChunkSize, BigEndian(PublishingChunkSize, 4));
    m_outChunkSize = PublishingChunkSize;
    SendCommand(0, ConnectCommand(m_target));
    WaitForState(m_progress.Connected);
    SendCommand(0, CreateStreamCommand());
    WaitForState(m_progress.StreamCreated);
    SendCommand(m_progress.StreamId, PublishCommand(m_target));
    WaitForState(m_progress.Publishing);
    SendVideo(AvcSequenceHeader(m_sets));
}

void TNativeRTMP::SendVideoFrame(std::string_view data, TNalFraming framing, int64_t time)
{
    m_socket.CheckStopped();
    if (!m_progress.Publishing)
        throw EUserError("RTMP 发布尚未连接");
    // Reading first lets a stream end or a refusal from the server surface even when this frame
    // yields nothing to send.
    ProcessIncoming();
    // 333,667 ticks become 33 ms. A time earlier than the last one is raised to it, so timestamps
    // never run backwards.
    m_lastTimestamp = std::max(m_lastTimestamp, time / TicksPerMillisecond);

    // The copy reveals whether AvcFrame has changed m_sets. A decoder needs the new parameter sets
    // before the frame that uses them, so their header goes first.
    const auto announced = m_sets;
    const auto frame = AvcFrame(data, framing, m_sets);
    if (m_sets != announced)
        SendVideo(AvcSequenceHeader(m_sets));
    if (!frame.empty())
        SendVideo(frame);
}

void TNativeRTMP::Handshake()
{
    m_socket.SendAll(RtmpVersion + HandshakeGreeting());
    // The 3073 bytes are the version, the server's own greeting and its reply to ours. The
    // greeting is sent back as it came; the reply is not compared.
    const auto answer = m_socket.ReceiveHandshake(1 + 2 * HandshakeBytes);
    if (answer.front() != RtmpVersion)
        throw EUserError("SRS 不支持 RTMP 版本 3");
    m_socket.SendAll(answer.substr(1, HandshakeBytes));
}

void TNativeRTMP::SendControl(TRtmpType type, std::string_view payload)
{
    SendRtmpMessage({ControlStream, type}, payload);
}

void TNativeRTMP::SendCommand(uint32_t messageStream, std::string_view payload)
{
    SendRtmpMessage({CommandStream, TRtmpType::Amf0Command, messageStream}, payload);
}

void TNativeRTMP::SendVideo(std::string_view payload)
{
    SendRtmpMessage({VideoStream, TRtmpType::Video, m_progress.StreamId, static_cast<uint32_t>(m_lastTimestamp)},
                    payload);
}

void TNativeRTMP::SendRtmpMessage(const TRtmpHeader& header, std::string_view payload)
{
    // A long message must not keep pings waiting, so input is handled after each chunk. An answer
    // may then slip in between two chunks of a video frame, which the protocol allows because it
    // travels on another chunk stream.
    WriteChunks(header, payload, m_outChunkSize, [this](std::string_view chunk) {
        m_socket.SendAll(chunk);
        ProcessIncoming();
    });
}

// The reference must point into m_progress: ProcessIncoming changes the flag behind it through
// HandleMessage. A refusal leaves this loop as an exception, silence as a timeout after 5 seconds.
void TNativeRTMP::WaitForState(const bool& reached)
{
    const auto deadline = std::chrono::steady_clock::now() + RtmpTimeout;
    for (m_socket.CheckStopped(); !reached; ProcessIncoming(RtmpWaitStep)) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw EUserError("SRS RTMP 发布握手超时");
    }
}

void TNativeRTMP::ProcessIncoming(std::chrono::milliseconds wait)
{
    // Reached again when an answer is sent from inside the parser; the outer call goes on reading
    // afterwards.
    if (m_inReceive)
        return;
    const TScopedFlag receiving{m_inReceive};
    int chunks = 0;
    const auto parseChunks = [&] {
        while (chunks < MaxChunksPerTurn && m_reader.ParseChunk())
            ++chunks;
    };

    // The last turn may have stopped at its chunk limit, so complete chunks can still lie in the
    // reader although the socket has nothing new.
    parseChunks();
    for (int reads = 0; reads < MaxReadsPerTurn && chunks < MaxChunksPerTurn; ++reads) {
        // Only the first read may wait; the later ones take what is already there.
        const auto bytes = m_socket.ReceiveSome(std::exchange(wait, {}));
        if (bytes.empty())
            break;
        m_reader.Append(bytes);
        parseChunks();
    }

    // A window of 0 means that the server has not asked for acknowledgements. The count sent is
    // the total since the connection began, handshake included.
    if (m_ackWindow > 0 && m_socket.BytesReceived() - m_lastAckBytes >= m_ackWindow) {
        m_lastAckBytes = m_socket.BytesReceived();
        SendControl(TRtmpType::Acknowledgement, BigEndian(m_lastAckBytes, 4));
    }
}

void TNativeRTMP::HandleMessage(TRtmpType type, std::string_view payload)
{
    // Messages of an unexpected size or type match no branch and are ignored. An Amf3Command is
    // read as AMF0 after its leading zero byte.
    if (type == TRtmpType::UserControl && payload.size() >= 6)
        HandleUserControl(payload);
    else if (type == TRtmpType::WindowAcknowledgementSize && payload.size() == 4)
        m_ackWindow = ReadBigEndian(payload);
    else if (type == TRtmpType::SetPeerBandwidth && payload.size() == 5)
        SendControl(TRtmpType::WindowAcknowledgementSize, payload.substr(0, 4));
    else if (type == TRtmpType::Amf3Command && payload.starts_with('\0'))
        HandleCommand(payload.substr(1), m_progress);
    else if (type == TRtmpType::Amf0Command)
        HandleCommand(payload, m_progress);
}

void TNativeRTMP::HandleUserControl(std::string_view payload)
{
    const auto event = ReadBigEndian(payload.substr(0, 2));
    const auto argument = payload.substr(2, 4);
    if (event == PingRequest)
        SendControl(TRtmpType::UserControl, BigEndian(PingResponse, 2).append(argument));
    else if (event == StreamEnd && m_progress.Publishing && ReadBigEndian(argument) == m_progress.StreamId)
        throw EUserError("SRS 已停止 RTMP 流");
}
