#include "TestSupport.h"

#include "platform/Files.h"
#include "platform/Scope.h"
#include "settings/ShellFileActions.h"

TEST_CASE("a file goes to the Recycle Bin; a folder or a missing file is refused")
{
    const TTemporaryFolder folder;
    PutFile(folder / "截图 1.png", "picture");
    RecycleMediaFile(nullptr, folder / "inner\\..\\截图 1.png");
    CHECK(ReadFileBytes("C:\\RecycleBin\\截图 1.png") == "picture");

    CHECK_THROWS_WITH(RecycleMediaFile(nullptr, folder / "截图 1.png"), "文件已不存在。");
    CHECK_THROWS_WITH(RecycleMediaFile(nullptr, folder.Path()), "只能删除列表中的媒体文件。");
    CHECK(FolderExists(folder.Path()));
}

TEST_CASE("a file on a drive without a Recycle Bin is not deleted")
{
    const TTemporaryFolder folder;
    PutFile(folder / "a.png", "");
    PutFile("C:\\removable-drives", "");
    CHECK_THROWS_WITH(RecycleMediaFile(nullptr, folder / "a.png"), "此位置不支持安全回收，文件未删除。");
    TryDeleteFile("C:\\removable-drives");
    CHECK(FileExists(folder / "a.png"));
}

TEST_CASE("each way in which the shell can leave the file in place has its message")
{
    constexpr auto Outcome = "C:\\recycle-outcome.json";
    const TScopeExit cleanUp{[] { TryDeleteFile(Outcome); }};
    const TTemporaryFolder folder;
    PutFile(folder / "a.png", "");
    const struct {
        HRESULT Result;
        bool Aborted;
        std::string Message;
    } cases[] = {
        {E_ACCESSDENIED, true, "无法移入回收站：" + SystemErrorText(ERROR_ACCESS_DENIED)},
        {E_FAIL, false, "Windows 回收站操作失败（0x80004005）。"},
        {S_OK, true, "删除已取消，文件未移入回收站。"},
        {S_OK, false, "文件未移入回收站，请重试。"},
    };
    for (const auto& outcome : cases) {
        PutFile(Outcome, DumpJson({{"result", outcome.Result}, {"aborted", outcome.Aborted}}));
        CHECK_THROWS_WITH(RecycleMediaFile(nullptr, folder / "a.png"), outcome.Message.c_str());
    }
}

TEST_CASE("opening a file names its verb and full path, and a failure gives the system's reason")
{
    const TTemporaryFolder folder;
    PutFile(folder / "a.png", "");
    TakeRecordedCalls("ShellExecute");
    for (const auto& [verb, name] : {std::pair{TShellVerb::Open, "open"}, {TShellVerb::Properties, "properties"}}) {
        ShellOpenFile(nullptr, folder / ".\\a.png", verb);
        const auto call = TakeRecordedCalls("ShellExecute").at(0);
        CHECK(call["verb"] == name);
        CHECK(call["file"] == folder / "a.png");
    }
    CHECK_THROWS_WITH(ShellOpenFile(nullptr, folder / "missing.png"),
                      ("无法打开文件：" + SystemErrorText(ERROR_FILE_NOT_FOUND)).c_str());
}
