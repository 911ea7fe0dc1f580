// Who may publish and who may watch. Each WHEP offer gets a lease, and the media server's hooks admit only players
// that hold one, up to the viewer limit. Any thread may call.
#pragma once

#include "platform/Json.h"

#include <chrono>
#include <map>
#include <mutex>

struct TStreamAccess {
    std::string PathToken; // Public: the page's path and the stream's name.
    std::string PublishSecret;
    std::string ApiToken;

    bool IsOurStream(std::string_view app, std::string_view name) const { return app == "live" && name == PathToken; }
};

class TAdmissions {
public:
    using TClock = std::chrono::steady_clock;

    TAdmissions(int maxViewers, TStreamAccess access) : m_maxViewers(maxViewers), m_access(std::move(access)) {}

    bool PublisherAuthorized() const;
    int ViewerCount() const;

    // Gives its id.
    std::string OpenLease();
    // The media server's address of the WHEP session.
    void SetLeaseLocation(const std::string& leaseId, const std::string& location);
    // Empty when the lease is unknown or not established.
    std::string LeaseLocation(const std::string& leaseId) const;
    // Its viewer counts until the media server says that it has stopped.
    void CloseLease(const std::string& leaseId);
    // For an offer that failed: its viewer goes too. True when the viewer limit refused its player.
    bool CancelLease(const std::string& leaseId);

    // Whether the media server may go on.
    bool HandleHook(std::string_view body);
    // Drops the viewers that the media server no longer lists, except those too new to be listed.
    void SweepViewers(const TJson& clients, TClock::time_point now = TClock::now());

private:
    struct TLease {
        std::string Location;
        std::string ClientId;
        bool RefusedForLimit = false;
    };

    bool AdmitPublisher(std::string_view ip, std::string_view type, std::string_view param);
    bool AdmitPlayer(const std::string& clientId, std::string_view type, std::string_view param);
    void DropClient(const std::string& clientId);

    const int m_maxViewers;
    const TStreamAccess m_access;
    mutable std::mutex m_lock;
    std::map<std::string, TLease> m_leases;
    std::map<std::string, TClock::time_point> m_viewers; // When each client was admitted.
    bool m_publisherAuthorized = false;
};
