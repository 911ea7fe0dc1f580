// Publishes one H.264 stream, without sound, to an RTMP server on 127.0.0.1. Any exception leaves it unusable.
#pragma once

#include "livestream/RtmpSocket.h"

#include "livestream/AvcVideo.h"
#include "livestream/RtmpChunks.h"
#include "livestream/RtmpCommands.h"

class TNativeRTMP {
public:
    // Checks its arguments, but does not connect.
    TNativeRTMP(int port, std::string_view streamPath, std::string user, std::string secret);

    void StartPublishing(const TParameterSets& sets);
    // The time is in units of 100 ns.
    void SendVideoFrame(std::string_view data, TNalFraming framing, int64_t time);
    // From any thread: what is under way, and every later call, fails.
    void Abort() { m_socket.Abort(); }

private:
    void Handshake();
    void SendControl(TRtmpType type, std::string_view payload);
    void SendCommand(uint32_t messageStream, std::string_view payload);
    void SendVideo(std::string_view payload);
    void SendRtmpMessage(const TRtmpHeader& header, std::string_view payload);
    void WaitForState(const bool& reached);
    void ProcessIncoming(std::chrono::milliseconds wait = {});
    void HandleMessage(TRtmpType type, std::string_view payload);
    void HandleUserControl(std::string_view payload);

    TRtmpTarget m_target;
    TRtmpSocket m_socket;
    TChunkReader m_reader;
    TPublishProgress m_progress;
    TParameterSets m_sets;
    size_t m_outChunkSize = InitialChunkSize;
    uint64_t m_ackWindow = 0;
    uint64_t m_lastAckBytes = 0;
    int64_t m_lastTimestamp = 0;
    bool m_inReceive = false; // Answering sends, and sending receives.
};
