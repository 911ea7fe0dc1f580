/*
 * Checks how a share starts, restarts, saves its settings and clears old uploads, with real
 * sockets on loopback and a real config file. TRunningShare gives a test a share that already
 * serves a temporary folder. Occupy takes a port and BlockSaving makes saving fail, so the tests
 * can force an error and then ask Serves what is still running.
 */
#include "TestSupport.h"

#include "fileshare/NativeShare.h"
#include "fileshare/ShareListener.h"
#include "platform/Files.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"

namespace {

std::shared_ptr<TListenSocket> Occupy(int port = 0)
{
    return CreateListenSocket({"127.0.0.1", port});
}

int FreePort()
{
    // The socket closes at the end of this statement, so the port is free again but nothing
    // reserves it.
    return LocalPort(Occupy()->Socket.get());
}

bool Serves(int port)
{
    // Declared before the socket, so Winsock starts first and is shut down last.
    const TWinsock winsock;
    const auto socket = OpenSocket();
    const auto address = LoopbackAddress(port);
    constexpr std::string_view Request = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", Success = "HTTP/1.1 200";
    std::string reply(Success.size(), '\0');
    // MSG_WAITALL waits for all 12 bytes of "HTTP/1.1 200" even when they arrive in pieces.
    return connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           send(socket.get(), Request.data(), Request.size(), 0) > 0 &&
           recv(socket.get(), reply.data(), reply.size(), MSG_WAITALL) > 0 && reply == Success;
}

// While this lives, config.json can be read but not replaced.
TUniqueHandle BlockSaving()
{
    return OpenFileHandle(GetConfigFilePath(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

// The order of the members matters: Config needs the folder's path, and Share is destroyed first,
// before its folder goes.
struct TRunningShare {
    TRunningShare() { Share.Start(Config); }

    TTemporaryFolder Folder;
    TShareConfig Config{Folder.Path(), "127.0.0.1", FreePort()};
    TNativeShare Share;
};

} // namespace

TEST_CASE_FIXTURE(TRunningShare, "a start that fails says why, and leaves the running share and its settings alone")
{
    const auto token = Share.CsrfToken();
    const auto saved = ReadConfigSection("share");
    const auto taken = Occupy();
    PutFile(Folder / "file", "");
    // The faults are stacked to show the order of the checks: a bad folder is reported before port
    // 0 and address "x", and port 65536 before address "x".
    const std::pair<TShareConfig, const char*> cases[] = {
        {{" ", "x", 0}, "请先选择共享文件夹"},
        {{Folder / "missing", "x", 0}, "请选择普通文件夹，不能包含目录链接"},
        {{Folder / "file", "x", 0}, "请选择普通文件夹，不能包含目录链接"},
        {{Folder.Path(), "x", 65536}, "端口范围 1024–65535"},
        {{Folder.Path(), "localhost", 8080}, "监听地址应为本机 IPv4 地址"},
        {{Folder.Path(), "255.255.255.255", 8080}, "监听地址应为本机 IPv4 地址"},
        {{Folder.Path(), "127.0.0.1", LocalPort(taken->Socket.get())}, "端口已占用或监听失败"},
    };
    for (const auto& test : cases)
        CHECK_THROWS_WITH(Share.Start(test.first), test.second);
    CHECK(Serves(Config.Port));
    CHECK(Share.CsrfToken() == token);
    CHECK(ReadConfigSection("share") == saved);
}

TEST_CASE_FIXTURE(TRunningShare, "only another folder, address or port restarts the share")
{
    const auto token = Share.CsrfToken();
    Share.Chat().PostJson(R"({"name":"a","text":"b"})");
    Share.ApplyConfig({Folder / "sub\\..", " 127.0.0.1 ", Config.Port, true});
    Share.ApplyShareUrl(Format("http://localhost:{}", Config.Port));
    CHECK(Share.GetUploadAllowed());
    CHECK(Share.CsrfToken() == token);

    ForceFolders(Folder / "sub");
    Share.ApplyConfig({Folder / "sub", "127.000.0.001", Config.Port});
    CHECK(Serves(Config.Port));
    CHECK(Share.CsrfToken() != token);
    CHECK(ParseJson(Share.Chat().ListJson(0, true, true))->at("lastId") == 0);
    CHECK(ReadConfigSection("share")["address"] == "127.0.0.1");

    const int port = FreePort();
    Share.ApplyShareUrl(Format("http://127.0.0.1:{}/", port));
    CHECK(Serves(port));
    CHECK_FALSE(Serves(Config.Port));
}

TEST_CASE_FIXTURE(TRunningShare, "a switch to the wildcard on the same port restores the old share when it fails")
{
    Config.Address = "0.0.0.0";
    {
        const auto blocked = BlockSaving();
        CHECK_THROWS_WITH(Share.Start(Config), doctest::Contains("（原共享已恢复）"));
    }
    CHECK(Share.Config().Address == "127.0.0.1");
    CHECK(Serves(Config.Port));
}

TEST_CASE("the wildcard stays when only the port of its shown address is edited")
{
    PutConfig(R"({"share": {"address": "0.0.0.0"}})");
    TNativeShare share;
    share.ApplyShareUrl(ShareUrlFor("0.0.0.0", 9090));
    CHECK_FALSE(share.IsRunning());
    CHECK(DumpJson(ReadConfigSection("share")) ==
          R"({"root":"","address":"0.0.0.0","port":9090,"upload":false,"enabled":false,"chatEnabled":true})");
}

TEST_CASE_FIXTURE(TRunningShare, "a switch revokes what began before it was flipped, unless it could not be saved")
{
    Share.SetUploadAllowed(true);
    // These are taken while both switches are on and stand for work under way. A save that fails
    // leaves them valid, and turning the switches on again does not revive them.
    const auto upload = Share.GetUploadState().value(), chat = Share.GetChatState().value();
    {
        const auto blocked = BlockSaving();
        CHECK_THROWS(Share.SetUploadAllowed(false));
        CHECK_THROWS(Share.SetChatEnabled(false));
    }
    CHECK(Share.IsUploadStillAllowed(upload));
    CHECK(Share.IsChatStillEnabled(chat));

    for (const bool on : {false, true}) {
        Share.SetUploadAllowed(on);
        Share.SetChatEnabled(on);
        CHECK_FALSE(Share.IsUploadStillAllowed(upload));
        CHECK_FALSE(Share.IsChatStillEnabled(chat));
    }
}

TEST_CASE("a share whose port is taken when the program starts is stopped, and tries again the next time")
{
    const TTemporaryFolder folder;
    auto taken = Occupy();
    const int port = LocalPort(taken->Socket.get());
    WriteConfigSection("share", {{"root", folder.Path()}, {"address", "127.0.0.1"}, {"port", port}, {"enabled", true}});
    // The failed start must leave "enabled" set in the config, or the second instance below would
    // not start.
    CHECK_FALSE(TNativeShare{}.IsRunning());
    taken.reset();
    CHECK(TNativeShare{}.IsRunning());
}

TEST_CASE("of the recorded uploads, only temporary files directly in their root are deleted")
{
    const TTemporaryFolder root;
    // A name counts as temporary only with 32 lowercase hex digits: 'C' is upper case and 'g' is
    // no hex digit.
    const auto nameOf = [](char digit) { return ".upload-" + std::string(32, digit) + ".part"; };
    const auto orphan = root / nameOf('a'), inUse = root / nameOf('b');
    const std::string others[] = {root / nameOf('C'), root / nameOf('g'), root / "a.txt",
                                  root / ("sub\\" + nameOf('d'))};
    // The list begins with the bare number 42, which is no record, and a record whose file does
    // not exist; neither may stop the cleanup or be kept.
    TJson records{42, {{"path", root / nameOf('e')}, {"root", root.Path()}}};
    for (const auto& path : {orphan, inUse, others[0], others[1], others[2], others[3]}) {
        PutFile(path, "x");
        records.push_back({{"path", path}, {"root", root.Path()}});
    }
    WriteConfigSection("share-uploads", {{"files", records}});
    // Opened without sharing, this file cannot be deleted, so its record has to stay. The records
    // of the other files go, though those files remain.
    const auto held = OpenFileHandle(inUse, GENERIC_READ, 0, OPEN_EXISTING);

    const TNativeShare share;
    CHECK_FALSE(FileExists(orphan));
    CHECK(std::ranges::all_of(others, FileExists));
    const auto kept = ReadConfigSection("share-uploads").at("files");
    REQUIRE(kept.size() == 1);
    CHECK(kept[0]["path"] == inUse);
}
