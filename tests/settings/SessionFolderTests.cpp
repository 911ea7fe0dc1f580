#include "TestSupport.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "settings/AppPaths.h"
#include "settings/SessionFolders.h"

#include <future>
#include <thread>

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

TEST_CASE("a cleanup waits while another process makes a work folder, and then leaves it to its owner")
{
    const auto folder = JoinPath(FolderOf(GetConfigFilePath()), "Sessions\\ocr-{SLOW}");
    std::promise<void> made;
    TUniqueHandle owner;
    std::jthread maker{[&] {
        const auto lock = LockSessionFolders();
        ForceFolders(folder);
        made.set_value();
        std::this_thread::sleep_for(300ms); // A process that is slow to make its owner file.
        owner = OpenFileHandle(JoinPath(folder, ".owner"), GENERIC_WRITE, 0, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
    }};
    made.get_future().wait();
    RemoveOrphanedSessionFolders();
    maker.join();
    CHECK(owner);
    CHECK(FolderExists(folder));
}
