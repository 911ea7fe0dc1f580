#include "livestream/Admissions.h"

#include "livestream/BridgeHttp.h"
#include "platform/Guid.h"

namespace {

constexpr size_t MaxHookBytes = 65536;
constexpr size_t MaxClientIdLength = 128;
constexpr std::chrono::seconds SweepGrace{5};

bool HasOnlyTextIn(const TJson& hook, std::initializer_list<const char*> names)
{
    return std::ranges::all_of(names, [&](const char* name) { return !hook.contains(name) || hook[name].is_string(); });
}

} // namespace

bool TAdmissions::PublisherAuthorized() const
{
    const std::scoped_lock guard{m_lock};
    return m_publisherAuthorized;
}

int TAdmissions::ViewerCount() const
{
    const std::scoped_lock guard{m_lock};
    return static_cast<int>(m_viewers.size());
}

std::string TAdmissions::OpenLease()
{
    const std::scoped_lock guard{m_lock};
    return m_leases.try_emplace(NewHexToken()).first->first;
}

void TAdmissions::SetLeaseLocation(const std::string& leaseId, const std::string& location)
{
    const std::scoped_lock guard{m_lock};
    if (const auto lease = m_leases.find(leaseId); lease != m_leases.end())
        lease->second.Location = location;
}

std::string TAdmissions::LeaseLocation(const std::string& leaseId) const
{
    const std::scoped_lock guard{m_lock};
    const auto lease = m_leases.find(leaseId);
    return lease == m_leases.end() ? "" : lease->second.Location;
}

void TAdmissions::CloseLease(const std::string& leaseId)
{
    const std::scoped_lock guard{m_lock};
    m_leases.erase(leaseId);
}

bool TAdmissions::CancelLease(const std::string& leaseId)
{
    const std::scoped_lock guard{m_lock};
    const auto lease = m_leases.extract(leaseId);
    if (!lease)
        return false;
    m_viewers.erase(lease.mapped().ClientId);
    return lease.mapped().RefusedForLimit;
}

bool TAdmissions::HandleHook(std::string_view body)
{
    if (body.size() > MaxHookBytes)
        return false;
    const auto hook = ParseJson(body);
    if (!hook || !m_access.IsOurStream(JsonString(*hook, "app"), JsonString(*hook, "stream")) ||
        !HasOnlyTextIn(*hook, {"type", "param"}))
        return false;
    const auto action = JsonString(*hook, "action"), clientId = JsonString(*hook, "client_id");
    const auto type = JsonString(*hook, "type"), param = JsonString(*hook, "param");
    if (clientId.empty() || clientId.size() > MaxClientIdLength)
        return false;

    const std::scoped_lock guard{m_lock};
    if (action == "on_publish")
        return AdmitPublisher(JsonString(*hook, "ip"), type, param);
    if (action == "on_play")
        return AdmitPlayer(clientId, type, param);
    if (action == "on_unpublish")
        m_publisherAuthorized = false;
    else if (action == "on_stop")
        DropClient(clientId);
    else
        return false;
    return true;
}

void TAdmissions::SweepViewers(const TJson& clients, TClock::time_point now)
{
    const std::scoped_lock guard{m_lock};
    for (const auto& [clientId, admittedAt] : std::map{m_viewers}) {
        const auto isThisOne = [&id = clientId](const TJson& client) { return JsonString(client, "id") == id; };
        if (now - admittedAt >= SweepGrace && std::none_of(clients.begin(), clients.end(), isThisOne))
            DropClient(clientId);
    }
}

bool TAdmissions::AdmitPublisher(std::string_view ip, std::string_view type, std::string_view param)
{
    const bool allowed = ip == "127.0.0.1" && GetQueryParam(param, "user") == "publisher" &&
                         GetQueryParam(param, "secret") == m_access.PublishSecret &&
                         (type.empty() || type == "flash-publish" || type == "fmle-publish");
    m_publisherAuthorized |= allowed;
    return allowed;
}

bool TAdmissions::AdmitPlayer(const std::string& clientId, std::string_view type, std::string_view param)
{
    const auto lease = m_leases.find(GetQueryParam(param, "lease"));
    if ((!type.empty() && type != "rtc-play") || lease == m_leases.end())
        return false;
    if (m_viewers.contains(clientId))
        return true;
    if (std::ssize(m_viewers) >= m_maxViewers) {
        lease->second.RefusedForLimit = true;
        return false;
    }
    m_viewers[clientId] = TClock::now();
    lease->second.ClientId = clientId;
    return true;
}

void TAdmissions::DropClient(const std::string& clientId)
{
    m_viewers.erase(clientId);
    std::erase_if(m_leases, [&](const auto& lease) { return lease.second.ClientId == clientId; });
}
