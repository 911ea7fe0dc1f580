#include "livestream/LiveHost.h"

#include "livestream/LoopbackHttp.h"
#include "livestream/ServerConfigs.h"
#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace {

constexpr auto QueryInterval = 500ms;
constexpr auto StartupTimeout = 30s;
constexpr std::string_view ViewerPageMarker = "DesktopWHEPReader";

void CreateSessionFolder(const std::string& path)
{
    try {
        ForceFolders(path);
    } catch (const EUserError&) {
        throw EUserError("Unable to create session folder");
    }
}

} // namespace

void TLiveHost::Start(std::string_view jobText)
{
    Stop();
    m_errorText.clear();
    m_access = {};
    m_job = ParseLiveJob(jobText);
    m_ports.HttpPort = m_job.Port;
    CheckLiveJob(m_job);
    CreateSessionFolder(m_job.SessionDir);

    m_access = {.PathToken = NewHexToken(), .PublishSecret = NewHexToken(), .ApiToken = NewHexToken()};
    {
        TPortReservation reservation;
        m_ports = reservation.FindSessionPorts(m_job.Port);
        m_bridge.emplace(m_ports.ApiPort, m_job.MaxViewers, m_access);
    }
    WriteConfigs({.Root = m_job.Root,
                  .SessionDir = m_job.SessionDir,
                  .PathToken = m_access.PathToken,
                  .ApiToken = m_access.ApiToken,
                  .HookSecret = m_bridge->HookSecret(),
                  .Ports = m_ports,
                  .BridgePort = m_bridge->Port()});
    m_servers.emplace(m_job.Root, m_job.SessionDir);

    m_urls = BuildViewerUrls(ComputerAddresses(), m_ports.HttpPort, m_access.PathToken);
    m_startedAt = m_nextPollAt = TClock::now();
    m_state = TLiveState::Starting;
}

void TLiveHost::Stop()
{
    if (m_bridge)
        m_bridge->AnnounceEnd();
    m_publisher.reset();
    m_servers.reset();
    m_bridge.reset();
    m_state = TLiveState::Stopped;
    m_viewers = 0;
    m_urls.clear();
}

TLiveState TLiveHost::Poll()
{
    if (m_state != TLiveState::Starting && m_state != TLiveState::Live)
        return m_state;
    if (const auto error = m_publisher ? m_publisher->GetError() : ""; !error.empty())
        throw EUserError("Windows 原生直播编码失败：" + error);
    m_servers->CheckRunning();

    if (TClock::now() < m_nextPollAt)
        return m_state;
    m_nextPollAt = TClock::now() + QueryInterval;

    if (m_state == TLiveState::Starting) {
        if (!m_publisher && ServersAreReady())
            StartPublisher();
        if (TClock::now() - m_startedAt > StartupTimeout)
            throw EUserError("Live startup timed out. " + m_servers->GetOutput());
    }
    // Each of these requests can hold the caller up, so none is made while its answer cannot matter.
    if (m_publisher) {
        if (m_state == TLiveState::Starting && m_publisher->IsStreaming() && m_bridge->PublisherAuthorized() &&
            IsStreamListed())
            m_state = TLiveState::Live;
        if (m_bridge->ViewerCount() > 0) {
            if (const auto clients = QueryList("/api/v1/clients/?start=0&count=1000", "clients"))
                m_bridge->SweepViewers(*clients);
        }
    }
    m_viewers = m_bridge->ViewerCount();
    return m_state;
}

void TLiveHost::Fail(std::string message)
{
    for (const auto& secret : {m_access.PublishSecret, m_access.ApiToken, m_bridge ? m_bridge->HookSecret() : ""}) {
        if (!secret.empty())
            message = ReplaceAll(message, secret, "[redacted]");
    }
    Stop();
    m_errorText = std::move(message);
    m_state = TLiveState::Failed;
}

std::string TLiveHost::BuildInfo() const
{
    return DumpJson({{"state", static_cast<int>(m_state)},
                     {"error", m_errorText},
                     {"viewers", m_viewers},
                     {"maxViewers", m_job.MaxViewers},
                     {"port", m_ports.HttpPort},
                     {"mediaUDPPort", m_ports.MediaUdpPort},
                     {"mediaTCPPort", m_ports.MediaTcpPort},
                     {"encoder", "Windows Media Foundation"},
                     {"server", "SRS"},
                     {"captureSource", CaptureSourceName},
                     {"urls", m_urls},
                     {"processes", m_servers ? m_servers->Ids() : std::vector<DWORD>{}}});
}

std::optional<std::string> TLiveHost::HttpGet(int port, std::string target) const
{
    auto answer = SendLoopbackRequest({.Port = port,
                                       .Target = std::move(target),
                                       .BearerToken = port == m_ports.ApiPort ? m_access.ApiToken : "",
                                       .ConnectTimeout = 250ms,
                                       .IoTimeout = 500ms});
    return answer && answer->Status == HttpStatus::Ok ? std::optional{std::move(answer->Body)} : std::nullopt;
}

std::optional<TJson> TLiveHost::QueryList(std::string target, std::string_view name) const
{
    const auto body = HttpGet(m_ports.ApiPort, std::move(target));
    if (!body)
        return std::nullopt;
    TJson list = JsonMember(TJson::parse(*body), name);
    if (!list.is_array())
        return std::nullopt;
    return std::make_optional(std::move(list));
}

bool TLiveHost::ServersAreReady() const
{
    if (!HttpGet(m_ports.ApiPort, "/api/v1/versions"))
        return false;
    const auto page = HttpGet(m_ports.HttpPort, "/" + m_access.PathToken + "/");
    return page && page->find(ViewerPageMarker) != std::string::npos;
}

bool TLiveHost::IsStreamListed() const
{
    const auto streams = QueryList("/api/v1/streams/", "streams");
    return streams && std::any_of(streams->begin(), streams->end(), [this](const TJson& stream) {
               return m_access.IsOurStream(JsonString(stream, "app"), JsonString(stream, "name")) &&
                      JsonBool(JsonMember(stream, "publish"), "active");
           });
}

void TLiveHost::StartPublisher()
{
    m_publisher.emplace(TPublisherSettings{.Area = Box(m_job.Left, m_job.Top, m_job.Width, m_job.Height),
                                           .Fps = m_job.Fps,
                                           .Quality = m_job.Quality,
                                           .RtmpPort = m_ports.RtmpPort,
                                           .StreamPath = "live/" + m_access.PathToken,
                                           .PublishSecret = m_access.PublishSecret});
}
