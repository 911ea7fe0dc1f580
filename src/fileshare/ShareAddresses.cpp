#include "fileshare/ShareAddresses.h"

#include "fileshare/Http.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Sockets.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view Loopback = "127.0.0.1";
constexpr int HighestOctet = 255;

enum class TAddressRank { Private192, Private172, Private10, Other, Wildcard, Loopback };

// Four groups of digits, each at most 255; leading zeros do not make a group octal.
std::optional<TOctets> ParseOctets(std::string_view text)
{
    TOctets octets;
    const auto parts = Split(text, '.');
    if (parts.size() != octets.size())
        return std::nullopt;
    for (size_t i = 0; i < octets.size(); ++i) {
        const auto value = ParseDigits(parts[i]);
        if (!value || *value > HighestOctet)
            return std::nullopt;
        octets[i] = static_cast<int>(*value);
    }
    return octets;
}

std::string OctetsText(const TOctets& octets)
{
    return Format("{}.{}.{}.{}", octets[0], octets[1], octets[2], octets[3]);
}

TAddressRank LocalAddressRank(const TOctets& octets)
{
    switch (octets[0]) {
    case 192:
        return octets[1] == 168 ? TAddressRank::Private192 : TAddressRank::Other;
    case 172:
        return octets[1] >= 16 && octets[1] <= 31 ? TAddressRank::Private172 : TAddressRank::Other;
    case 10:
        return TAddressRank::Private10;
    case 0:
        return TAddressRank::Wildcard;
    case 127:
        return TAddressRank::Loopback;
    default:
        return TAddressRank::Other;
    }
}

std::vector<std::string> HostAddresses()
{
    try {
        const TWinsock winsock;
        auto addresses = ComputerAddresses();
        std::erase(addresses, Loopback);
        return addresses;
    } catch (const ESystemError&) {
        return {}; // Without Winsock, starting the share is what reports the failure.
    }
}

std::string_view WithoutLocalhost(std::string_view host)
{
    return SameText(host, "localhost") ? Loopback : host;
}

bool IsSharePort(int64_t port)
{
    return port >= LowestSharePort && port <= HighestSharePort;
}

void Expect(bool condition, const char* message)
{
    if (!condition)
        throw EUserError(message);
}

} // namespace

std::optional<TOctets> ParseLocalIPv4(std::string_view text)
{
    constexpr size_t LongestOctet = 3;
    constexpr int FirstMulticastOctet = 224;
    const auto trimmed = Trim(text);
    const auto octets = ParseOctets(trimmed);
    if (!octets || std::ranges::any_of(Split(trimmed, '.'), [](auto& part) { return part.size() > LongestOctet; }))
        return std::nullopt;
    const int first = octets->front();
    return first < FirstMulticastOctet && (first != 0 || octets == TOctets{}) ? octets : std::nullopt;
}

std::vector<std::string> RankLocalAddresses(std::vector<std::string> addresses)
{
    addresses.emplace_back(AnyAddress);
    addresses.emplace_back(Loopback);
    std::vector<TOctets> valid;
    for (const auto& address : addresses) {
        if (const auto octets = ParseLocalIPv4(address); octets && std::ranges::count(valid, *octets) == 0)
            valid.push_back(*octets);
    }
    std::ranges::stable_sort(valid, {}, LocalAddressRank);
    std::vector<std::string> ranked(valid.size());
    std::ranges::transform(valid, ranked.begin(), OctetsText);
    return ranked;
}

std::vector<std::string> ListLocalIPv4Addresses()
{
    return RankLocalAddresses(HostAddresses());
}

std::string FirstLocalAddress()
{
    return ListLocalIPv4Addresses().front();
}

std::string ShareUrlFor(std::string_view address, int port)
{
    const auto host = address == AnyAddress ? FirstLocalAddress() : std::string{WithoutLocalhost(address)};
    return Format("http://{}:{}/", host == AnyAddress ? Loopback : host, port);
}

TShareEndpoint CheckListenEndpoint(std::string_view address, int port)
{
    constexpr TOctets Broadcast{HighestOctet, HighestOctet, HighestOctet, HighestOctet};
    Expect(IsSharePort(port), "端口范围 1024–65535");
    const auto octets = ParseOctets(Trim(address));
    Expect(octets && octets != Broadcast, "监听地址应为本机 IPv4 地址");
    return {OctetsText(*octets), port};
}

TShareEndpoint ParseShareUrl(std::string_view text)
{
    constexpr std::string_view Scheme = "http://";
    const auto url = Trim(text);
    Expect(std::ranges::all_of(url, [](char c) { return c >= '!' && c <= '~'; }), "共享地址须为本机 HTTP 根地址");
    Expect(StartsWithText(url, Scheme), "共享地址仅支持 http://");

    auto authority = url.substr(Scheme.size());
    if (authority.ends_with('/'))
        authority.pop_back();
    Expect(authority.find('/') == authority.npos, "共享地址只能使用根路径 /");
    Expect(!authority.empty() && authority.find_first_of("@?#\\%") == authority.npos, "共享地址须为本机 IP 和端口");

    const auto hostAndPort = Split(authority, ':');
    Expect(hostAndPort.size() == 2, "请输入共享端口");
    const auto port = ParseDigits(hostAndPort[1]);
    Expect(port && IsSharePort(*port), "共享端口范围 1024–65535");

    const auto host = WithoutLocalhost(hostAndPort[0]);
    Expect(Split(host, '.').size() == TOctets{}.size(), "只能使用本机 IPv4 地址或 localhost");
    const auto octets = ParseOctets(host);
    Expect(octets.has_value(), "本机 IPv4 地址无效");
    auto address = OctetsText(*octets);
    Expect(std::ranges::count(ListLocalIPv4Addresses(), address) != 0, "只能监听本机的 IP 地址");
    return {std::move(address), static_cast<int>(*port)};
}
