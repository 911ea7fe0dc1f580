#include "TestSupport.h"

#include "platform/Files.h"
#include "platform/Scope.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"
#include "settings/StartupManager.h"
#include "shell/SettingsTool.h"
#include "shell/DesktopServices.h"
#include "settingswindow/SlicedWork.h"

using enum TSettingsEntry;

namespace {

// The window as the program opens it.
struct TOpenSettings {
    explicit TOpenSettings(std::string_view config = "{}") : Context{(PutConfig(config), LoadToolsConfig())}
    {
        Tool.OnLiveCommand = [this](TLiveCommand command) { Commands.push_back(command); };
        Tool.OpenSettings();
    }
    ~TOpenSettings()
    {
        Tool.Destroy();
        Application().DestroyOwnedForms();
        FreeDesktopServices();
    }

    TClockSettingsForm& Form()
    {
        for (TForm* form : Application().Forms()) {
            if (auto* settings = dynamic_cast<TClockSettingsForm*>(form))
                return *settings;
        }
        throw std::logic_error("no settings window");
    }
    template <class T = TWinControl>
    T& Get(std::string_view name)
    {
        return ControlNamed<T>(Form(), name);
    }
    void Choose(std::string_view comboName, const std::string& item)
    {
        auto& combo = Get<TV16Combo>(comboName);
        REQUIRE(combo.IndexOf(item) >= 0);
        combo.SetItemIndex(combo.IndexOf(item));
        combo.OnChange();
    }
    void Press(std::string_view button) { Get(button).Send(BM_CLICK); }
    std::string Status() { return Get<TLabel>("SettingsStatus").Text(); }

    TToolContext Context;
    TSettingsTool Tool{Context};
    std::vector<TLiveCommand> Commands;
};

} // namespace

TEST_CASE("while the window is being made, a second opening makes no other, and the exit keeps it from showing")
{
    // The constructor's first message stands for the message loop of a message box that it shows.
    static std::function<void()> whileMade;
    static int made;
    const auto watch = [](int code, WPARAM sent, LPARAM data) -> LRESULT {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(data);
        wchar_t className[32] = {};
        GetClassNameW(call.hwnd, className, std::size(className));
        if (std::wstring_view{className} == L"Vendrel.Settings") {
            if (call.message == WM_CREATE)
                ++made;
            else if (call.message == WM_SETTEXT && whileMade)
                std::exchange(whileMade, nullptr)();
        }
        return CallNextHookEx(nullptr, code, sent, data);
    };
    const TUnique<HHOOK, UnhookWindowsHookEx> hook{
        SetWindowsHookExW(WH_CALLWNDPROC, +watch, nullptr, GetCurrentThreadId())};
    const TScopeExit cleanUp{[] {
        Application().DestroyOwnedForms();
        FreeDesktopServices();
    }};
    const auto settingsWindows = [] {
        std::vector<HWND> windows;
        for (TForm* form : Application().Forms())
            if (dynamic_cast<TClockSettingsForm*>(form))
                windows.push_back(form->Handle());
        return windows;
    };
    TToolContext context;
    TSettingsTool tool{context};
    made = 0;

    whileMade = [&] { tool.OpenCaptureHub(); };
    tool.OpenSettings();
    CHECK(made == 1);
    REQUIRE(settingsWindows().size() == 1);
    CHECK(IsWindowVisible(settingsWindows()[0]));
    tool.Destroy();

    whileMade = [&] { context.Closing = true; };
    tool.OpenSettings();
    CHECK(made == 2);
    CHECK(settingsWindows().empty());
}

TEST_CASE("stored values that the lists do not offer stay selected through a save")
{
    TOpenSettings window{
        R"({"tools": {"Screenshot": {"Hotkey": "Win+A"}, "Recording": {"FPS": 20}, "Live": {"Port": 9000}}})"};
    window.Form().ShowPage(RecordingSettings);
    window.Form().ShowPage(Shortcuts);
    CHECK(window.Get("RecordingFpsCombo").Text() == "20");
    CHECK(window.Get("GlobalHotkey_6").Text() == "Win+A");
    const auto before = LoadToolsConfig();
    window.Press("SettingsSave");
    CHECK(window.Status() == "已保存");
    CHECK(LoadToolsConfig() == before); // The live page was never built.
}

TEST_CASE("a hot key that clashes with a shortcut disables Save until either is changed")
{
    TOpenSettings window;
    window.Form().ShowPage(RecordingSettings);
    window.Choose("GlobalHotkey_1", "Ctrl+Alt+D");
    CHECK(window.Status() == "录像框：绘图与全局快捷键 Ctrl+Alt+D 冲突。");
    CHECK_FALSE(window.Get("SettingsSave").Enabled());

    window.Form().ShowPage(Shortcuts);
    CHECK(window.Get("GlobalHotkey_7").Text() == "Ctrl+Alt+D");
    window.Choose("EditorShortcut_frameDraw", "F9");
    CHECK(window.Get("SettingsSave").Enabled());
    window.Form().ShowPage(RecordingSettings); // Saving here would not store the changed shortcut.
    CHECK_FALSE(window.Get("SettingsSave").Enabled());

    window.Form().ShowPage(Shortcuts);
    window.Press("SettingsSave");
    CHECK(LoadToolsConfig().RecordingHotkey == "Ctrl+Alt+D");
    CHECK(JsonString(ReadConfigSection("actionShortcuts"), "frameDraw") == "F9");
}

TEST_CASE("the colour keys follow the magnifier's hold key")
{
    TOpenSettings window;
    window.Form().ShowPage(Shortcuts);
    window.Choose("EditorShortcut_inspectorHold", "Ctrl+Alt");
    CHECK(window.Get("EditorShortcut_colorCopy").Text() == "Ctrl+Alt+C");
    window.Choose("EditorShortcut_inspectorHold", "停用");
    CHECK_FALSE(window.Get("EditorShortcut_colorFormat").Enabled());
    window.Press("ResetShortcuts");
    CHECK(window.Get("EditorShortcut_colorFormat").Enabled());
    CHECK(window.Get("EditorShortcut_colorFormat").Text() == "Alt+Shift");
}

TEST_CASE("two tools on one hot key are refused, and nothing is written")
{
    TOpenSettings window;
    window.Choose("GlobalHotkey_0", "F3");
    window.Press("SettingsSave");
    const std::string message = "快捷键冲突：截屏 与 开始直播。只有同一功能的开始和停止可以共用快捷键。";
    CHECK(window.Status() == message);
    CHECK(TakeReportedExceptions() == std::vector{message});
    CHECK(ReadConfigSection("tools").is_null());
}

TEST_CASE("saving mends a start-up entry that has gone")
{
    TOpenSettings window{R"({"application": {"General": {"AutoStart": true}}})"};
    REQUIRE(StartupEntryOutdated());
    window.Press("SettingsSave");
    CHECK_FALSE(StartupEntryOutdated());
    SetAutoStart(false);
}

TEST_CASE("the live button saves the live values alone and starts, or stops a running stream")
{
    TOpenSettings window;
    window.Get("ScreenshotFolderEdit").SetText("C:\\unsaved");
    window.Form().ShowPage(Live);
    window.Get("LiveFpsEdit").SetText("31");
    window.Press("LiveButton");
    CHECK(window.Get<TLabel>("LiveStatusLabel").Text() == "数值范围为 1 到 30");
    CHECK(window.Commands.empty());

    window.Get("LiveFpsEdit").SetText("20");
    window.Press("LiveButton");
    CHECK(LoadToolsConfig().LiveFPS == 20);
    CHECK(LoadToolsConfig().ScreenshotDirectory != "C:\\unsaved");

    window.Tool.SetLiveControlState({TLiveStatus::Starting, "http://early/"});
    CHECK_FALSE(window.Get("LiveCopyAddress").Enabled());
    window.Tool.SetLiveControlState({TLiveStatus::Live, " http://host/ "});
    CHECK(window.Get("LiveAccessURL").Text() == "http://host/");
    CHECK(window.Get("LiveButton").Text() == "停止直播");
    window.Press("LiveCopyAddress");
    window.Press("LiveButton");
    CHECK(window.Commands == std::vector{TLiveCommand::Start, TLiveCommand::CopyUrl, TLiveCommand::Stop});
}

TEST_CASE("pages are built while the user is idle")
{
    TOpenSettings window;
    CHECK_FALSE(window.Form().FindControl("ApplicationAutoStart"));
    CHECK(WaitUntil([&] { return window.Form().FindControl("ApplicationAutoStart"); }, 60s));
    CHECK(window.Form().CurrentEntry() == ScreenshotSettings);
}

TEST_CASE("long work gives way at a pause point once its turn is over, and is finished before it is dropped")
{
    constexpr int Windows = 40;
    std::vector<std::unique_ptr<THiddenWindow>> made;
    const auto makeWindows = [&] {
        for (int window = 0; window < Windows; ++window) {
            made.push_back(std::make_unique<THiddenWindow>([](const TMessage&) { return std::nullopt; }));
            Sleep(1);
        }
    };
    TSlicedWork work{makeWindows};
    int turns = 1;
    while (!work.Resume(3ms))
        ++turns;
    CHECK(made.size() == Windows);
    CHECK(turns >= Windows / 5);
    CHECK(work.Resume(3ms));

    made.clear();
    {
        static int callerPauses = 0;
        TWindow::PausePoint = [] { ++callerPauses; }; // As an outer piece of work would have it.
        TSlicedWork dropped{makeWindows};
        CHECK_FALSE(dropped.Resume(3ms));
        const size_t paused = made.size();
        CHECK(paused < Windows);
        // A window made outside the work, long after its turn is over, is a pause point of the caller's only.
        Sleep(10);
        const THiddenWindow between{[](const TMessage&) { return std::nullopt; }};
        CHECK(callerPauses == 1);
        CHECK(made.size() == paused);
        CHECK_FALSE(dropped.Done());
        TWindow::PausePoint = nullptr;
    }
    CHECK(made.size() == Windows);

    TSlicedWork failing{[] {
        const THiddenWindow window{[](const TMessage&) { return std::nullopt; }};
        throw EUserError("failed");
    }};
    CHECK_THROWS_WITH(failing.Resume(3ms), "failed");
    CHECK(failing.Done());
}
