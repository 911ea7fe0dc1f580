/*
 * Checks how local addresses are ranked and how a typed share URL is judged. In both, padded or
 * spaced input comes out as plain dotted decimal. Refusals are compared by their full message, so
 * a changed text or a changed order of checks fails here.
 */
#include "TestSupport.h"

#include "fileshare/ShareAddresses.h"
#include "platform/Text.h"

TEST_CASE("local addresses are listed once each, home networks first, without those that no interface can have")
{
    const auto ranked = RankLocalAddresses({"127.0.1.1", "8.8.4.4", " 010.000.000.002 ", "172.32.0.1", "172.20.1.1",
                                            "192.168.1.5", "10.0.0.2", "224.0.0.1", "0.1.2.3", "1.2.3", "1.2.3.4.5",
                                            "0001.1.1.1", "1.2.3.256", "1..2.3", "+1.2.3.4"});
    CHECK(Join(ranked, " ") == "192.168.1.5 172.20.1.1 10.0.0.2 8.8.4.4 172.32.0.1 0.0.0.0 127.0.1.1 127.0.0.1");
    CHECK(Join(RankLocalAddresses({}), " ") == "0.0.0.0 127.0.0.1");
}

TEST_CASE("a typed address is refused with the first thing that is wrong with it")
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://本机:8080/", "共享地址须为本机 HTTP 根地址"},
        {"http://127.0.0.1: 8080/", "共享地址须为本机 HTTP 根地址"},
        {"https://127.0.0.1:8080/", "共享地址仅支持 http://"},
        {"", "共享地址仅支持 http://"},
        {"http://127.0.0.1:8080/x", "共享地址只能使用根路径 /"},
        {"http://127.0.0.1:8080//", "共享地址只能使用根路径 /"},
        {"http:///", "共享地址须为本机 IP 和端口"},
        {"http://me@127.0.0.1:8080", "共享地址须为本机 IP 和端口"},
        {"http://127.0.0.1/", "请输入共享端口"},
        {"http://[::1]:8080/", "请输入共享端口"},
        {"http://127.0.0.1:/", "共享端口范围 1024–65535"},
        {"http://127.0.0.1:1023/", "共享端口范围 1024–65535"},
        {"http://127.0.0.1:+8080/", "共享端口范围 1024–65535"},
        {"http://example.com:8080/", "只能使用本机 IPv4 地址或 localhost"},
        {"http://127.0.0.256:8080/", "本机 IPv4 地址无效"},
        {"http://203.0.113.9:8080/", "只能监听本机的 IP 地址"},
    };
    for (const auto& test : cases) {
        INFO(std::string{test.first});
        CHECK_THROWS_WITH(ParseShareUrl(test.first), test.second);
    }
    for (const auto* url : {" HTTP://LOCALHOST:65535/ ", "http://127.000.0.01:65535"}) {
        const auto [address, port] = ParseShareUrl(url);
        CHECK(ShareUrlFor(address, port) == "http://127.0.0.1:65535/");
    }
}
