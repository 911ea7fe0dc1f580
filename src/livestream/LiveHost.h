// One live session: it starts and supervises the servers, the bridge and the publisher.
//
//   screen -> publisher -RTMP-> media server -WebRTC-> browser
//   browser -page, WHEP-> web server -> bridge -WHEP-> media server -hooks-> bridge
#pragma once

#include "livestream/LiveAddresses.h"

#include "livestream/LiveJob.h"
#include "livestream/NativeLivePublisher.h"
#include "livestream/SRSBridge.h"
#include "livestream/ServerProcesses.h"
#include "platform/Errors.h"
#include "platform/LiveLibrary.h"

// Not for use by two threads at once. When Start or Poll throws, hand the message to Fail.
class TLiveHost {
public:
    ~TLiveHost() { Stop(); }

    void Start(std::string_view jobText);
    void Stop();
    TLiveState Poll();
    // Stops, and keeps the message without the session's secrets.
    void Fail(std::string message);
    std::string BuildInfo() const;

private:
    using TClock = std::chrono::steady_clock;

    // The body of a 200 answer.
    std::optional<std::string> HttpGet(int port, std::string target) const;
    // The array of that name in an answer of the media server's API.
    std::optional<TJson> QueryList(std::string target, std::string_view name) const;
    bool ServersAreReady() const;
    bool IsStreamListed() const;
    void StartPublisher();

    TLiveState m_state = TLiveState::Stopped;
    std::string m_errorText;
    TLiveJob m_job{.MaxViewers = 0};
    TLivePorts m_ports;
    TStreamAccess m_access;
    std::vector<std::string> m_urls;
    int m_viewers = 0;
    TClock::time_point m_startedAt, m_nextPollAt;

    std::optional<TSRSBridge> m_bridge;
    std::optional<TServerProcesses> m_servers;
    std::optional<TNativeLivePublisher> m_publisher;
};
