// Stands between the browsers and the media server: it passes WHEP requests on with the API token, which no browser
// ever sees, and answers the media server's hooks.
#pragma once

#include "livestream/BridgeServer.h"

#include "livestream/Admissions.h"
#include "livestream/LoopbackHttp.h"

#include <atomic>

class TSRSBridge {
public:
    TSRSBridge(int apiPort, int maxViewers, const TStreamAccess& access);
    ~TSRSBridge() { m_stopping = true; }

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
    TLoopbackAnswer Forward(std::string method, std::string target, std::string body) const;
    bool NamesOurStream(std::string_view query) const;
    bool IsSessionLocation(std::string_view location) const;

    const int m_apiPort;
    const TStreamAccess m_access;
    const std::string m_hookSecret;
    const std::string m_sessionPrefix;
    TAdmissions m_admissions;
    std::atomic<bool> m_stopping = false;
    TBridgeServer m_server; // Last: its threads use all of the above.
};
