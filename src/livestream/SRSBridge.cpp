/*
 * Stands between the viewers' pages and the media server's HTTP interface. Route sends a request
 * to one of four handlers: the media server's hook, the wait for the stream's end, a new offer, or
 * the closing of a session. m_admissions ties them together: an offer opens a lease, hooks are
 * judged by it, and the lease id stands in for the media server's session address, which the
 * viewer never gets. m_endLock and m_endChanged link waiting pages with the end of the stream.
 */
#include "livestream/SRSBridge.h"

#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Text.h"

using namespace std::chrono_literals;
using namespace HttpStatus;

namespace {

constexpr const char* SdpType = "application/sdp";
// Within the time-outs of the web server and the browser, and long enough to cost the viewer's computer nothing.
constexpr auto EndPollTime = 20s;
// The web server takes 128 connections at most, and pages must be able to make offers beside their waits.
constexpr int MostAwaitingEnd = 96;
// The time that answers in flight get before the web server is ended with the stream.
constexpr auto EndNoticeTime = 1000ms;

bool IsOneOf(int status, std::initializer_list<int> statuses)
{
    return std::ranges::find(statuses, status) != statuses.end();
}

TBridgeResponse PlainAnswer(int status, std::string text = {})
{
    return {status, std::move(text), "text/plain; charset=utf-8"};
}

// The media server's own words stay with us.
TBridgeResponse UpstreamFailure(int status)
{
    return PlainAnswer(status, IsOneOf(status, {Unauthorized, Forbidden, TooManyRequests})
                                   ? "Viewer limit reached or access denied"
                                   : "Unable to establish the stream");
}

} // namespace

TSRSBridge::TSRSBridge(int apiPort, int maxViewers, const TStreamAccess& access)
    : m_apiPort(apiPort), m_access(access), m_hookSecret(NewHexToken()),
      m_sessionPrefix("/" + access.PathToken + "/session/"), m_admissions(maxViewers, access),
      m_server([this](const TBridgeRequest& request) { return Route(request); })
{}

// Setting the flag under the lock keeps a waiter from missing the wake-up between its check and
// its sleep. Without it a page's request could hang on for up to 20 seconds.
TSRSBridge::~TSRSBridge()
{
    {
        const std::scoped_lock lock{m_endLock};
        m_stopping = true;
    }
    m_endChanged.notify_all();
}

void TSRSBridge::AnnounceEnd()
{
    {
        const std::scoped_lock lock{m_endLock};
        m_ended = true;
    }
    m_endChanged.notify_all();
    // Gives the woken requests up to a second to deliver "ended" before the caller goes on.
    m_server.WaitUntilIdle(EndNoticeTime);
}

TBridgeResponse TSRSBridge::Route(const TBridgeRequest& request)
{
    if (request.Path == "/hooks/" + m_hookSecret)
        return AnswerHook(request);
    // Comes before the check for the end, because a page that asks after it must still hear
    // "ended" and not get an error.
    if (request.Path.starts_with(m_sessionPrefix) && request.Method == "GET")
        return AwaitEnd();
    if (m_stopping || m_ended)
        return PlainAnswer(ServiceUnavailable);
    if (request.Path == "/" + m_access.PathToken + "/whep")
        return AnswerOffer(request);
    if (request.Path.starts_with(m_sessionPrefix))
        return EndSession(request, request.Path.substr(m_sessionPrefix.size()));
    return PlainAnswer(NotFound);
}

TBridgeResponse TSRSBridge::AnswerHook(const TBridgeRequest& request)
{
    if (request.Method != "POST")
        return {MethodNotAllowed};
    // While stopping, players are refused without asking m_admissions. The media server reads the
    // body "0" as consent.
    const bool allowed = !m_stopping && m_admissions.HandleHook(request.Body);
    return {allowed ? Ok : Forbidden, allowed ? "0" : "1", "application/json"};
}

TBridgeResponse TSRSBridge::AnswerOffer(const TBridgeRequest& request)
{
    if (request.Method != "POST")
        return PlainAnswer(MethodNotAllowed);
    if (!NamesOurStream(request.Query))
        return PlainAnswer(Forbidden);
    // Only the start is compared, so parameters after the type do no harm.
    if (!StartsWithText(request.ContentType, SdpType))
        return PlainAnswer(UnsupportedMediaType);
    if (request.Body.empty())
        return PlainAnswer(BadRequest);

    // Opened only after the request has passed its checks, so a malformed one takes no lease, and
    // before forwarding, because the id travels in the forwarded query.
    const auto leaseId = m_admissions.OpenLease();
    auto answer =
        Forward("POST", Format("/rtc/v1/whep/?app=live&stream={}&lease={}", m_access.PathToken, leaseId), request.Body);
    if (answer.Status != Created || !IsSessionLocation(answer.Location)) {
        // The media server hangs up on a player that its hook refused, so only we know that the limit was the cause.
        if (m_admissions.CancelLease(leaseId))
            return UpstreamFailure(TooManyRequests);
        // A Created with an unusable location must not reach the viewer as success, so it becomes
        // 502; a 403 stays 403.
        return UpstreamFailure(answer.Status == Created ? BadGateway : answer.Status);
    }
    // The real location is kept for EndSession; the viewer gets an address made from the lease id.
    m_admissions.SetLeaseLocation(leaseId, answer.Location);
    return {Created, std::move(answer.Body), SdpType, m_sessionPrefix + leaseId};
}

TBridgeResponse TSRSBridge::EndSession(const TBridgeRequest& request, const std::string& leaseId)
{
    if (request.Method != "DELETE")
        return PlainAnswer(MethodNotAllowed);
    const auto location = m_admissions.LeaseLocation(leaseId);
    // Without a stored location there is no session to end at the media server.
    if (location.empty())
        return PlainAnswer(NotFound);
    // NotFound counts as success, since the session is already gone. After another failure, say
    // 503, the lease stays open and the viewer can repeat the request.
    if (const int status = Forward("DELETE", location, {}).Status; !IsOneOf(status, {Ok, NoContent, NotFound}))
        return UpstreamFailure(status);
    m_admissions.CloseLease(leaseId);
    return PlainAnswer(NoContent);
}

TBridgeResponse TSRSBridge::AwaitEnd()
{
    std::unique_lock lock{m_endLock};
    const auto hasEnded = [this] { return m_ended || m_stopping; };
    // The limit applies only while the stream lives: the 97th waiting page is turned away, but
    // once the end has come the answer is immediate and takes no place.
    if (!hasEnded() && m_awaitingEnd >= MostAwaitingEnd)
        return PlainAnswer(TooManyRequests);
    ++m_awaitingEnd;
    // The wait releases the lock, so other pages can join and the end can be announced. It returns
    // the predicate's value, so a chance wake-up does not count as the end, and after 20 seconds
    // the page hears "live".
    const bool ended = m_endChanged.wait_for(lock, EndPollTime, hasEnded);
    --m_awaitingEnd;
    return PlainAnswer(Ok, ended ? "ended" : "live");
}

TLoopbackAnswer TSRSBridge::Forward(std::string method, std::string target, std::string body) const
{
    auto answer = SendLoopbackRequest({.Method = std::move(method),
                                       .Port = m_apiPort,
                                       .Target = std::move(target),
                                       .BearerToken = m_access.ApiToken,
                                       .ContentType = SdpType,
                                       .Body = std::move(body),
                                       .ConnectTimeout = 500ms,
                                       .IoTimeout = 3000ms});
    // Only these statuses pass through. No answer at all, or another status such as 302, becomes a
    // bare 502 without body or location.
    if (answer &&
        IsOneOf(answer->Status, {Ok, Created, NoContent, BadRequest, Unauthorized, Forbidden, NotFound,
                                 MethodNotAllowed, Conflict, TooManyRequests, InternalServerError, ServiceUnavailable}))
        return std::move(*answer);
    return {BadGateway};
}

bool TSRSBridge::NamesOurStream(std::string_view query) const
{
    return m_access.IsOurStream(GetQueryParam(query, "app"), GetQueryParam(query, "stream"));
}

// The location later becomes the target of a DELETE, where a line break would start a new header
// line. Both prefixes contain the "?", so find always succeeds here.
bool TSRSBridge::IsSessionLocation(std::string_view location) const
{
    return (location.starts_with("/rtc/v1/whep/?") || location.starts_with("/rtc/v1/whip/?")) &&
           location.find_first_of("\r\n") == location.npos && NamesOurStream(location.substr(location.find('?')));
}
