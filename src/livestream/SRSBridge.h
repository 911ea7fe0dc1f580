// Stands between the browsers and the media server: it passes WHEP requests on with the API token, which no browser
// ever sees, and answers the media server's hooks. A viewer's page also asks it, with a GET below its session path,
// to hear of the stream's end: the answer waits for the end, and says "ended", or "live" after a while.
#pragma once

#include "livestream/BridgeServer.h"

#include "livestream/Admissions.h"
#include "livestream/LoopbackHttp.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class TSRSBridge {
public:
    TSRSBridge(int apiPort, int maxViewers, const TStreamAccess& access);
    ~TSRSBridge();

    // Tells the pages that wait that the stream has ended, and gives the answers in flight a moment to leave, for the
    // web server that passes them on goes with the stream. Without this a page could not tell an end from a lost
    // network until its connection timed out. Offers are refused from here on.
    void AnnounceEnd();

    int Port() const { return m_server.Port(); }
    const std::string& HookSecret() const { return m_hookSecret; }

    bool PublisherAuthorized() const { return m_admissions.PublisherAuthorized(); }
    int ViewerCount() const { return m_admissions.ViewerCount(); }
    void SweepViewers(const TJson& clients) { m_admissions.SweepViewers(clients); }

private:
    TBridgeResponse Route(const TBridgeRequest& request);
    TBridgeResponse AnswerHook(const TBridgeRequest& request);
    TBridgeResponse AnswerOffer(const TBridgeRequest& request);
    TBridgeResponse EndSession(const TBridgeRequest& request, const std::string& leaseId);
    TBridgeResponse AwaitEnd();
    TLoopbackAnswer Forward(std::string method, std::string target, std::string body) const;
    bool NamesOurStream(std::string_view query) const;
    bool IsSessionLocation(std::string_view location) const;

    const int m_apiPort;
    const TStreamAccess m_access;
    const std::string m_hookSecret;
    const std::string m_sessionPrefix;
    TAdmissions m_admissions;
    std::atomic<bool> m_stopping = false;
    std::mutex m_endLock;
    std::condition_variable m_endChanged;
    std::atomic<bool> m_ended = false; // Changed under m_endLock, as m_stopping is, so that no waiter misses it.
    int m_awaitingEnd = 0;
    TBridgeServer m_server; // Last: its threads use all of the above.
};
