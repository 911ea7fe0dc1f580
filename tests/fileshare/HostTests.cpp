/*
 * Checks which Host headers a share accepts, and which reason phrases its statuses have. HostsOf
 * describes a fixed computer whose address list comes from a callback, and the tables try hosts
 * against a share that listens on the wildcard, on one LAN address or on loopback. The callback
 * can count its calls, so that a test can tell whether the list was asked for.
 */
#include "TestSupport.h"

#include "fileshare/Http.h"
#include "fileshare/ShareHosts.h"

namespace {

// A computer with one LAN address, reached over loopback.
TShareHosts HostsOf(std::string listenAddress, int* lookups = nullptr)
{
    return {std::move(listenAddress), 8080, "Desk-7", "127.0.0.1", [lookups] {
                if (lookups)
                    ++*lookups;
                return std::vector<std::string>{"192.168.1.5", "0.0.0.0", "127.0.0.1"};
            }};
}

} // namespace

TEST_CASE("a request must name this computer, by its address, its name or localhost, and the share's port")
{
    const std::pair<const char*, bool> wildcard[] = {
        {"127.0.0.1", true},
        {"127.0.0.1:8080", true},
        {"192.168.1.5:8080", true},
        {"localhost:8080", true},
        {"LocalHost", true},
        {"desk-7:8080", true},
        {"DESK-7.local:8080", true},
        {"desk-7.LOCAL", true},
        {"evil.example:8080", false},
        {"desk-7.evil.example:8080", false},
        {"localhost.evil.example", false},
        {"desk-7.local.evil.example", false},
        {"127.0.0.1.evil.example", false},
        {"localhost.local", false},
        {".local", false},
        {"127.0.0.1:8081", false},
        {"127.0.0.1:", false},
        {"127.0.0.1:+8080", false},
        {"127.0.0.1:08080x", false},
        {":8080", false},
        {"0.0.0.0:8080", false},
        {"192.168.1.6:8080", false},
        {"127.000.000.001", false},
        {"2130706433", false},
        {"[::1]:8080", false},
        {"user@127.0.0.1", false},
        {"127.0.0.1 ", false},
    };
    for (const auto& [host, admitted] : wildcard) {
        CAPTURE(host);
        CHECK(IsShareHost(host, HostsOf("0.0.0.0")) == admitted);
    }

    // A share on one address is reached by that address alone, and asks Windows for no list.
    int lookups = 0;
    const std::pair<const char*, bool> single[] = {
        {"192.168.1.5:8080", true}, {"localhost:8080", true}, {"desk-7", true},
        {"127.0.0.1:8080", false},  {"10.0.0.2", false},
    };
    for (const auto& [host, admitted] : single) {
        CAPTURE(host);
        CHECK(IsShareHost(host, HostsOf("192.168.1.5", &lookups)) == admitted);
    }
    CHECK(lookups == 0);

    // On loopback, only names that never leave the computer.
    const std::pair<const char*, bool> loopback[] = {
        {"127.0.0.1:8080", true}, {"localhost:8080", true}, {"LOCALHOST", true},
        {"desk-7:8080", false},   {"DESK-7.local", false},  {"192.168.1.5:8080", false},
    };
    for (const auto& [host, admitted] : loopback) {
        CAPTURE(host);
        CHECK(IsShareHost(host, HostsOf("127.0.0.1")) == admitted);
    }

    // Without a name from Windows, no name passes for it.
    auto nameless = HostsOf("0.0.0.0");
    // An empty name followed by ".local" would equal the host ".local", so the empty case needs a
    // rule of its own.
    nameless.ComputerName.clear();
    CHECK_FALSE(IsShareHost(".local", nameless));
    CHECK(IsShareHost("localhost", nameless));
}

TEST_CASE("a status without a phrase of its own reads as a server error")
{
    CHECK(ReasonPhrase(HttpStatus::ContentTooLarge) == "Content Too Large");
    CHECK(ReasonPhrase(HttpStatus::InternalServerError) == "Server Error");
    CHECK(ReasonPhrase(HttpStatus::BadGateway) == "Server Error");
    // The cast makes a value outside the usual statuses, and the fallback must cover it too.
    CHECK(ReasonPhrase(static_cast<THttpStatus>(999)) == "Server Error");
}
