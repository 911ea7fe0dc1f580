/*
 * Checks the bridge that stands between browsers and the media server, with the test playing both
 * ends over loopback sockets. The first cases call the request reader and the admissions directly,
 * and the rest go through TBridged. There an offer from a browser gets a lease and is forwarded,
 * the media server's on_play hook presents that lease to claim a seat, and then the upstream
 * answer decides what the browser is told. That order matters: the hook call has to come between
 * the forwarded offer and its answer.
 */
#include "LoopbackPeer.h"

#include "livestream/SRSBridge.h"
#include "platform/Text.h"

namespace {

const TStreamAccess Access{.PathToken = "PATH", .PublishSecret = "SECRET", .ApiToken = "TOKEN"};

// Builds a hook body that comes from this machine and names the right stream. A test overrides or
// adds single fields through changes.
std::string Hook(const char* action, const std::string& client, const std::string& param = "",
                 const TJson& changes = {})
{
    TJson hook{{"action", action}, {"client_id", client}, {"ip", "127.0.0.1"},
               {"app", "live"},    {"stream", "PATH"},    {"param", param}};
    // The default argument is a null value, not an object, and there is nothing to merge then.
    if (changes.is_object())
        hook.update(changes);
    return DumpJson(hook);
}

// The lower-case header names and the upper-case type with a parameter make every request built
// here test that case and parameters are ignored.
std::string Request(std::string_view line, std::string_view body = "",
                    std::string_view type = "APPLICATION/SDP; charset=x")
{
    return Format("{} HTTP/1.1\r\ncontent-type: {}\r\ncontent-length: {}\r\n\r\n{}", line, type, body.size(), body);
}

// The request's parts, the refusal's status, or "garbled".
std::string Read(std::string_view bytes, size_t pieceSize)
{
    // Hands out at most pieceSize bytes per call. An empty piece means that nothing more will
    // come, as when a connection ends or stalls.
    const auto reading = ReadBridgeRequest([&] {
        const std::string piece{bytes.substr(0, pieceSize)};
        bytes.remove_prefix(piece.size());
        return piece;
    });
    if (const auto* request = std::get_if<TBridgeRequest>(&reading))
        return Format("{}|{}|{}|{}|{}", request->Method, request->Path, request->Query, request->ContentType,
                      request->Body);
    // What is neither a request nor a refusal counts as garbled: it gets no answer.
    const auto* refusal = std::get_if<TBridgeResponse>(&reading);
    return refusal ? std::to_string(refusal->Status) : "garbled";
}

// In "HTTP/1.1 403 Forbidden" the status is the three characters from offset 9. A connection
// closed without an answer gives 0.
int StatusOf(const std::string& answer)
{
    return answer.size() < 12 ? 0 : std::stoi(answer.substr(9, 3));
}

// A bridge whose media server is the test.
struct TBridged {
    // Must stay above Bridge, which is constructed with this listener's port and, in these tests,
    // a single seat.
    TListener Api;
    TSRSBridge Bridge{Api.Port(), 1, Access};
    std::string Forwarded; // The head of the last request that reached the media server.
    std::string Lease;

    // Returns without waiting for the answer, so a test can act as the media server while the
    // browser's request is pending.
    TPeer Begin(const std::string& request)
    {
        auto browser = TPeer::ConnectTo(Bridge.Port());
        browser.Send(request);
        return browser;
    }

    std::string CallHook(const std::string& body)
    {
        // Receive reads until the bridge closes the connection, so the result is the complete
        // answer.
        return Begin(Request("POST /hooks/" + Bridge.HookSecret(), body)).Receive();
    }

    TPeer TakeForwarded()
    {
        auto upstream = Api.Accept();
        Forwarded.clear();
        // Reading byte by byte stops right after the blank line and leaves the body in the socket
        // for the caller. An empty read means that the connection has ended.
        for (std::string byte; !Forwarded.ends_with("\r\n\r\n") && !(byte = upstream.Receive(1)).empty();)
            Forwarded += byte;
        // The API token is added by the bridge, as the browser's request does not carry it.
        CHECK(Forwarded.find("\r\nAuthorization: Bearer TOKEN\r\n") != std::string::npos);
        return upstream;
    }

    // A browser's offer as the media server receives it, with its lease.
    std::pair<TPeer, TPeer> ForwardOffer()
    {
        auto browser = Begin(Request("POST /PATH/whep?app=live&stream=PATH", "offer"));
        auto upstream = TakeForwarded();
        CHECK(upstream.Receive(5) == "offer");
        // The browser's query is passed on with a lease added at its end. The lease is 32
        // characters long.
        const std::string_view start = "POST /rtc/v1/whep/?app=live&stream=PATH&lease=";
        REQUIRE(Forwarded.starts_with(start));
        Lease = Forwarded.substr(start.size(), 32);
        return {std::move(browser), std::move(upstream)};
    }

    // The media server admits the player, and then answers thus.
    std::string Offer(int status, std::string_view location)
    {
        auto [browser, upstream] = ForwardOffer();
        // The body 0 admits the player and 1 refuses it. The seat is taken here, before the media
        // server has answered the offer.
        CHECK(CallHook(Hook("on_play", "c1", "?lease=" + Lease)).ends_with("\r\n\r\n0"));
        upstream.Send(Format("HTTP/1.1 {} X\r\nLocation: {}\r\nContent-Length: 6\r\n\r\nanswer", status, location));
        return browser.Receive();
    }
};

} // namespace

TEST_CASE("the bridge reads a request the same way however it is split")
{
    // The fixed text before the filler is 19 characters, so size is the length of the head without
    // its closing blank line.
    const auto headOf = [](size_t size) { return "GET / HTTP/1.1\r\nX: " + std::string(size - 19, 'x') + "\r\n\r\n"; };
    // The first case mixes line endings and spacing: the query starts at the first question mark,
    // the first Content-Type wins, and the body is cut to the declared 2 bytes. A declared length
    // of 262144 is waited for and ends in 408, while 262145 is refused at once with 413. A length
    // given twice is refused even if both agree.
    const std::pair<std::string, std::string> cases[]{
        {"POST /a?b?c HTTP/1.1\nContent-Type: \t one \r\nCONTENT-TYPE: two\nContent-Length: 2\r\n\r\nokay",
         "POST|/a|b?c|one|ok"},
        {headOf(16000), "GET|/|||"},
        {headOf(16385), "413"},
        {std::string(20000, 'x'), "413"},
        {"GET / HTTP/1.1\r\nHost", "408"},
        {"POST / HTTP/1.1\r\nContent-Length: 262144\r\n\r\nshort", "408"},
        {"POST / HTTP/1.1\r\nContent-Length: 262145\r\n\r\n", "413"},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "413"},
        {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", "400"},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\ncontent-length: 0\r\n\r\n", "400"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding:\r\n\r\n", "400"},
        {"\r\n\r\n", "garbled"},
        {"GET /\r\n\r\n", "garbled"},
        {"GET /a\rb HTTP/1.1\r\n\r\n", "garbled"}};
    for (const auto& [bytes, expected] : cases) {
        // Pieces of one byte split every line ending and header name, and 4096 delivers the short
        // requests whole.
        for (const size_t pieceSize : {1, 3, 4096})
            CHECK(Read(bytes, pieceSize) == expected);
    }
}

TEST_CASE("only our own publisher is authorised")
{
    TAdmissions admissions{1, Access};
    const std::string good = "?user=publisher&secret=SECRET";
    // The refusals cover a secret in the wrong case or given twice, a missing user, another
    // address, type or stream, an empty or overlong client ID, and bodies that are too long, not
    // an object or endlessly nested.
    for (const auto& hook :
         {Hook("on_publish", "p", "?user=publisher&secret=secret"), Hook("on_publish", "p", good + "&secret=SECRET"),
          Hook("on_publish", "p", "?secret=SECRET"), Hook("on_publish", "p", good, {{"ip", "192.168.1.2"}}),
          Hook("on_publish", "p", good, {{"type", "rtc-publish"}}), Hook("on_publish", "p", good, {{"type", {1}}}),
          Hook("on_publish", "p", good, {{"stream", "OTHER"}}), Hook("on_publish", "", good),
          Hook("on_publish", std::string(129, 'p'), good), Hook("on_dvr", "p", good),
          Hook("on_publish", "p", good) + std::string(65536, ' '), std::string{"[]"}, std::string(60000, '[')}) {
        // Some bodies run to tens of thousands of characters, so a failure shows just their
        // beginning.
        CAPTURE(hook.substr(0, 200));
        CHECK_FALSE(admissions.HandleHook(hook));
    }
    CHECK_FALSE(admissions.PublisherAuthorized());
    CHECK(admissions.HandleHook(Hook("on_publish", "p", good, {{"type", "fmle-publish"}})));
    CHECK(admissions.PublisherAuthorized());
    // Ending the publication needs the publisher's client ID but no secret.
    CHECK(admissions.HandleHook(Hook("on_unpublish", "p")));
    CHECK_FALSE(admissions.PublisherAuthorized());
}

TEST_CASE("players need a lease and a free seat, and lose both when they go")
{
    TAdmissions admissions{2, Access};
    const auto play = [&](const char* client, const std::string& lease) {
        return admissions.HandleHook(Hook("on_play", client, "lease=" + lease));
    };
    // Leases may outnumber the seats: here there are three for two.
    const auto a = admissions.OpenLease(), b = admissions.OpenLease(), c = admissions.OpenLease();
    CHECK_FALSE(play("a", "unknown"));
    // A hook of the wrong type must not use up the lease, which is accepted two lines further
    // down.
    CHECK_FALSE(admissions.HandleHook(Hook("on_play", "a", "lease=" + a, {{"type", "rtmp-play"}})));
    const auto admitted = TAdmissions::TClock::now();
    // The second call for client a is granted without taking another seat, otherwise two seats
    // would not do.
    CHECK((play("a", a) && play("b", b) && play("a", a)));
    CHECK_FALSE(play("c", c));

    admissions.HandleHook(Hook("on_stop", "a"));
    CHECK_FALSE(play("a", a));
    // Client c was refused before for want of a seat, and that refusal left its lease valid.
    CHECK(play("c", c));

    // The 7 stands for an entry that is no client object and has to be skipped.
    const auto onlyC = TJson::parse(R"([7, {"id": "c"}])");
    // Client b is missing from the list but was admitted at most 4 seconds before this moment, so
    // it keeps its seat for now.
    admissions.SweepViewers(onlyC, admitted + 4s);
    CHECK(admissions.ViewerCount() == 2);
    // Now more than 5 seconds have passed since b was admitted, and its absence from the list
    // costs it the seat.
    admissions.SweepViewers(onlyC, TAdmissions::TClock::now() + 5s);
    CHECK(admissions.ViewerCount() == 1);
    // One of the two seats is free, so this refusal shows that the lease went with the seat.
    CHECK_FALSE(play("b", b));
}

TEST_CASE_FIXTURE(TBridged, "the bridge refuses what is not a proper offer, hook or deletion")
{
    // This unfinished request stays open while the others are served, which shows that it does not
    // hold them up. It ends in 408.
    auto stalled = Begin("GET / HT");
    const std::string offer = "POST /PATH/whep?app=live&stream=PATH";
    // The proper offer is spoilt in one way at a time: the method, a repeated parameter, the
    // content type, an empty body. A well-formed but unknown lease and a hook path without its
    // secret both give 404, and a garbled request is closed unanswered.
    const std::pair<std::string, int> cases[]{{Request("GET /PATH/whep"), 405},
                                              {Request(offer + "&stream=PATH", "sdp"), 403},
                                              {Request(offer, "sdp", "text/plain"), 415},
                                              {Request(offer), 400},
                                              {Request("PUT /PATH/session/x"), 405},
                                              {Request("DELETE /PATH/session/" + std::string(32, 'A')), 404},
                                              {Request("POST /hooks/", Hook("on_stop", "c")), 404},
                                              {Request("GET /hooks/" + Bridge.HookSecret()), 405},
                                              {std::string(30000, 'x'), 413},
                                              {"nonsense\r\n\r\n", 0}};
    for (const auto& [request, status] : cases)
        CHECK(StatusOf(Begin(request).Receive()) == status);
    // Broken JSON is refused like any unauthorised hook. The complete answer is compared, so a
    // changed or added header shows up here.
    CHECK(CallHook("{") == "HTTP/1.1 403 Forbidden\r\nConnection: close\r\nCache-Control: no-store\r\n"
                           "X-Content-Type-Options: nosniff\r\nContent-Length: 1\r\n"
                           "Content-Type: application/json\r\n\r\n1");
    CHECK(StatusOf(stalled.Receive()) == 408);
}

TEST_CASE_FIXTURE(TBridged, "a session is known to the browser by its lease only")
{
    const std::string location = "/rtc/v1/whip/?app=live&stream=PATH&session=a:b";
    const auto answer = Offer(201, location);
    // The browser gets a location made from the lease. The media server's own session address
    // stays inside the bridge.
    CHECK(answer.ends_with("Content-Type: application/sdp\r\nLocation: /PATH/session/" + Lease + "\r\n\r\nanswer"));
    CHECK(Bridge.ViewerCount() == 1);

    // When the media server fails with 500 the lease is kept, so the deletion can be tried again.
    // Its 404 means the session is gone already, which the browser sees as the success 204.
    for (const auto& [upstreamStatus, status] : {std::pair{500, 500}, {404, 204}}) {
        auto browser = Begin(Request("DELETE /PATH/session/" + Lease));
        TakeForwarded().Send(Format("HTTP/1.1 {} X\r\nContent-Length: 0\r\n\r\n", upstreamStatus));
        CHECK(Forwarded.starts_with("DELETE " + location + " "));
        CHECK(StatusOf(browser.Receive()) == status);
    }
    CHECK(StatusOf(Begin(Request("DELETE /PATH/session/" + Lease)).Receive()) == 404);
}

TEST_CASE_FIXTURE(TBridged, "an offer that fails gives its seat back and hides the media server's answer")
{
    constexpr auto Denied = "Viewer limit reached or access denied", Unable = "Unable to establish the stream";
    // Error statuses are passed on with the bridge's own text. A redirect, or a 201 whose location
    // has another path or stream, becomes 502.
    const std::tuple<int, const char*, int, const char*> cases[]{
        {401, "/", 401, Denied},
        {500, "/", 500, Unable},
        {302, "/rtc/v1/whep/?app=live&stream=PATH", 502, Unable},
        {201, "/api/v1/raw?app=live&stream=PATH", 502, Unable},
        {201, "/rtc/v1/whep/?app=live&stream=OTHER", 502, Unable}};
    for (const auto& [upstreamStatus, location, status, text] : cases) {
        const auto answer = Offer(upstreamStatus, location);
        CHECK(StatusOf(answer) == status);
        CHECK(answer.ends_with(text));
        // There is one seat, so a leaked one would show here after the hook has admitted the
        // player.
        CHECK(Bridge.ViewerCount() == 0);
    }
}

TEST_CASE_FIXTURE(TBridged, "a player refused for the viewer limit is told so, though the media server hangs up")
{
    constexpr auto Denied = "Viewer limit reached or access denied", Unable = "Unable to establish the stream";
    REQUIRE(StatusOf(Offer(201, "/rtc/v1/whep/?app=live&stream=PATH")) == 201); // The only seat is taken.
    // The hook and the offer arrive on separate connections, and the lease ties them together: the
    // hook's reason for refusing selects the answer to the offer.
    const std::tuple<const char*, const char*, int, const char*> cases[]{
        {"c2", "", 429, Denied},          // The limit.
        {"c2", "rtmp-play", 502, Unable}, // Another refusal of the hook's.
        {nullptr, "", 502, Unable}};      // No hook call at all.
    for (const auto& [client, type, status, text] : cases) {
        CAPTURE(status);
        auto [browser, upstream] = ForwardOffer();
        if (client)
            CHECK(CallHook(Hook("on_play", client, "?lease=" + Lease, {{"type", type}})).ends_with("\r\n\r\n1"));
        // Moving the peer into a parameter that is never used destroys it at once, which closes
        // the socket before the browser's answer is awaited.
        [](TPeer) {}(std::move(upstream)); // The media server closes the connection without an answer.
        const auto answer = browser.Receive();
        CHECK(StatusOf(answer) == status);
        CHECK(answer.ends_with(text));
        // The first player's seat is untouched by the refused ones.
        CHECK(Bridge.ViewerCount() == 1);
    }
}

TEST_CASE_FIXTURE(TBridged,
                  "pages that wait hear of the end as soon as it is announced, and no offer is taken after it")
{
    // A page may wait with or without a lease in its path, and the unknown lease used below makes
    // no difference.
    auto page = Begin(Request("GET /PATH/session/"));
    auto pageWithSeat = Begin(Request("GET /PATH/session/" + std::string(32, 'A')));
    CHECK(page.IsSilentFor(500ms));
    Bridge.AnnounceEnd();
    for (auto* waiting : {&page, &pageWithSeat}) {
        const auto answer = waiting->Receive();
        CHECK(StatusOf(answer) == 200);
        CHECK(answer.ends_with("\r\n\r\nended"));
    }
    // A page that asks after the announcement gets its answer at once and need not have been
    // waiting.
    CHECK(Begin(Request("GET /PATH/session/")).Receive().ends_with("\r\n\r\nended"));
    CHECK(StatusOf(Begin(Request("POST /PATH/whep?app=live&stream=PATH", "offer")).Receive()) == 503);
}
