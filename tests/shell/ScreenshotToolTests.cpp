#include "TestSupport.h"

#include "capture/PinForm.h"
#include "forms/Clipboard.h"
#include "forms/ImageFiles.h"
#include "platform/Errors.h"
#include "shell/ScreenshotTool.h"

namespace {

struct TScreenshots {
    TScreenshots() { Context.Config.ScreenshotDirectory = Folder / "new\\folder"; }
    ~TScreenshots() { Application().DestroyOwnedForms(); }

    TTemporaryFolder Folder;
    std::vector<std::string> Log;
    TToolContext Context{.OnNotify = [this](const std::string& text) { Log.push_back(text); }};
    TScreenshotTool Tool{Context};
};

} // namespace

TEST_CASE_FIXTURE(TScreenshots, "the frames hear of each step of a screenshot, also of one that fails")
{
    Tool.OnBeforeCapture = [&] { Log.push_back("before"); };
    Tool.OnAfterCapture = [&] { Log.push_back("after"); };
    Tool.OnSelectorCreated = [&](TForm& selector) {
        Tool.OnSelectorShown = [&] {
            Log.push_back(selector.Visible() ? "shown" : "hidden");
            Tool.TakeScreenshot(); // Ignored.
            selector.Close();
        };
    };
    Tool.TakeScreenshot();
    Tool.OnSelectorCreated = [](TForm&) { throw EUserError("原因"); };
    Tool.TakeScreenshot();
    CHECK(Log == std::vector<std::string>{"before", "shown", "after", "before", "截屏失败：原因", "after"});
    CHECK_FALSE(Context.Busy);
}

TEST_CASE_FIXTURE(TScreenshots, "a frame's region is copied, or stored and edited even when storing fails")
{
    constexpr TRect Region = Box(300, 200, 160, 90);
    Tool.CopyRegionImage(Region);
    CHECK(ClipboardBitmap().value().Size() == Region.Size());

    Tool.OnScreenshotStored = [&](const std::string& path, TSize size) {
        CHECK(size == Region.Size());
        CHECK(LoadImageFile(path).Size() == size);
        throw EUserError("原因");
    };
    Tool.CaptureRegion(Region);
    CHECK(Log == std::vector<std::string>{"截图已保留，但保存失败：原因"});
    CHECK(IsPinFormEditing());
}
