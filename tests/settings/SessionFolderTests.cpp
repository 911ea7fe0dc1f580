#include "TestSupport.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "settings/AppPaths.h"
#include "settings/SessionFolders.h"

TEST_CASE("the work folders that no live process owns are removed, with all they hold")
{
    const auto sessions = JoinPath(FolderOf(GetConfigFilePath()), "Sessions");
    const TSessionFolder owned{"ocr"};
    PutFile(JoinPath(owned.Path(), "capture.png"), "the user's screenshot, in use");
    TSessionFolder released{"live-native"};
    released.Release();
    // What runs that died left: the system has deleted the owner file of one, a power cut kept the other's.
    PutFile(JoinPath(sessions, "ocr-{DEAD}\\capture.png"), "the user's screenshot, forgotten");
    PutFile(JoinPath(sessions, "live-native-{CUT}\\.owner"), "");
    PutFile(JoinPath(sessions, "live-native-{CUT}\\www\\index.html"), "page");

    RemoveOrphanedSessionFolders();
    const auto left = ListFolder(sessions);
    REQUIRE(left.size() == 1);
    CHECK(JoinPath(sessions, left[0].Name) == owned.Path());
    CHECK(ReadFileBytes(JoinPath(owned.Path(), "capture.png")) == "the user's screenshot, in use");
}
