#include "Measures.h"
#include "TestSupport.h"

#include "clocks/DesktopHost.h"
#include "clocks/WidgetManager.h"
#include "settings/ConfigStore.h"

namespace {

// A window of the shell. Being newer than the test desktop's own, it is found first.
struct TShellWindow : TWindow {
    explicit TShellWindow(const wchar_t* className, HWND parent = nullptr)
        : TWindow({className, WS_VISIBLE | (parent ? WS_CHILD : WS_POPUP), WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE}, parent,
                  Box(10, 20, 600, 400))
    {}
};

// Looks only at direct children of the first program manager found, and gives null for a clock
// without a widget. The window's title is the clock's name, so names in a test must differ.
HWND WidgetNamed(const wchar_t* name)
{
    return FindWindowExW(FindWindowW(L"Progman", nullptr), nullptr, L"Vendrel.V16.Widget", name);
}

// The count is stored as the property's value itself. A missing widget or property reads as 0, so
// waiting for a number of frames also waits for the window.
intptr_t FramesOf(const wchar_t* name)
{
    return reinterpret_cast<intptr_t>(GetPropW(WidgetNamed(name), L"Vendrel.CommittedFrames"));
}

// Stays 0 if the window has no layered attributes.
BYTE AlphaOf(HWND window)
{
    BYTE alpha = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
    return alpha;
}

void PutClocks(const char* instances)
{
    WriteConfigSection("widgets", {{"instances", TJson::parse(instances)}});
}

TJson StoredClocks()
{
    return ReadConfigSection("widgets")["instances"];
}

} // namespace

TEST_CASE("with an older shell, the wallpaper is the worker behind the icons' window")
{
    // A new window goes on top of the older ones, so the icons' host, made last, lies in front of
    // the wallpaper worker. Another order of declaration would turn the layout round.
    const TShellWindow programManager{L"Progman"}, wallpaper{L"WorkerW"}, iconHost{L"WorkerW"};
    const TShellWindow icons{L"SHELLDLL_DefView", iconHost.Handle()};
    CHECK(FindDesktopIconHost(false) == wallpaper.Handle());
    CHECK(FindDesktopIconHost(true) == iconHost.Handle());

    const THiddenWindow window{[](const TMessage&) { return std::nullopt; }};
    CHECK_FALSE(EmbedInDesktop(window.Handle(), nullptr, Box(50, 60, 70, 80), 100, true));
    CHECK_FALSE(EmbedInDesktop(window.Handle(), programManager.Handle(), Box(50, 60, 70, 80), 100, true));
    REQUIRE(EmbedInDesktop(window.Handle(), wallpaper.Handle(), Box(50, 60, 70, 80), 30, false));
    CHECK(WindowRect(window.Handle()) == Box(50, 60, 70, 80));
    CHECK(AlphaOf(window.Handle()) == 102);

    // In a hidden host it would not show, so it goes back.
    ShowWindow(iconHost.Handle(), SW_HIDE);
    CHECK_FALSE(EmbedInDesktop(window.Handle(), iconHost.Handle(), Box(50, 60, 70, 80), 100, true));
    // A refused move must leave the window as it was: the old parent, the same rectangle, and
    // still transparent to the mouse, though the refused call asked for the opposite.
    CHECK(ParentWindowOf(window.Handle()) == wallpaper.Handle());
    CHECK((GetWindowLongW(window.Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0);
    CHECK(WindowRect(window.Handle()) == Box(50, 60, 70, 80));
}

TEST_CASE("a renderer refuses a frame of the wrong size, and names the step that fails")
{
    const THiddenWindow window{[](const TMessage&) { return std::nullopt; }};
    TSharedGraphics graphics;
    TCompositionRenderer renderer{graphics, window.Handle(), {20, 10}};
    CHECK_THROWS_WITH(renderer.PresentAlpha(TBitmap{19, 10}), "Invalid alpha frame");
    renderer.PresentAlpha(TBitmap{20, 10});
    // The refused frame is not counted.
    CHECK(renderer.FramesPresented() == 1);
    // The first renderer still holds the window, so a second cannot be bound to it. The message
    // names that step together with the system's error code.
    CHECK_THROWS_WITH((TCompositionRenderer{graphics, window.Handle(), {20, 10}}),
                      "绑定桌面合成窗口失败（0x88980800）");
}

TEST_CASE("clocks are sized for the DPI and moved into a corner of an existing monitor")
{
    // 125 by 70 pixels, times 1.5 for the scale and 1.5 for the DPI, is 281.25 by 157.5, each
    // rounded to the nearest pixel.
    CHECK(ClockPixelSize(0, 150, 144) == TSize{281, 158});
    const TRect area = Monitors().back().WorkArea;
    using enum TMonitorCorner;
    // The dial measures 125 by 112, and a corner keeps 20 pixels of distance: hence 145 from the
    // right and 132 from the bottom. Keeping the position only pulls it inside, with no such
    // margin.
    for (const auto& [corner, position] : {std::pair{TopLeft, TPoint{20, 20}},
                                           {TopRight, {area.Right - 145, 20}},
                                           {BottomLeft, {20, area.Bottom - 132}},
                                           {BottomRight, {area.Right - 145, area.Bottom - 132}},
                                           {KeepPosition, {area.Right - 125, 80}}}) {
        TClockInstance dial{24};
        // Adding the width to this would overflow an int, so the clamping must not compute the
        // right edge that way.
        dial.X = INT_MAX;
        TWidgetManager::MoveToMonitor(dial, 3, corner);
        CHECK(TPoint{dial.X, dial.Y} == position);
        CHECK(dial.Monitor == 0);
    }
}

TEST_CASE("widgets follow their clocks' settings, and go when those are disabled or deleted")
{
    PutClocks(R"([{"name": "far", "enabled": true, "x": 2147483647, "y": -50, "monitor": 3, "opacity": 20},
                  {"name": "through", "enabled": true, "through": true, "template": 24, "scale": 200},
                  {"name": "off"}])");
    TWidgetManager manager;
    HWND distant = WidgetNamed(L"far"), through = WidgetNamed(L"through");
    HWND icons = FindWindowExW(ParentWindowOf(distant), nullptr, L"SHELLDLL_DefView", nullptr);
    // Far right and above the screen, the clock is brought back to the right edge and to the top.
    CHECK(WindowRect(distant) == Box(Monitors()[0].WorkArea.Right - 125, 0, 125, 70));
    // 20 percent of 255.
    CHECK(AlphaOf(distant) == 51);
    CHECK(WindowRect(through) == Box(80, 80, 250, 224));
    // The previous window in the order is the one in front: the ordinary clock lies above the
    // icons, the click-through one behind them.
    CHECK(GetWindow(icons, GW_HWNDPREV) == distant);
    CHECK(GetWindow(icons, GW_HWNDNEXT) == through);
    CHECK(SendMessageW(through, WM_NCHITTEST, 0, 0) == HTTRANSPARENT);
    CHECK_FALSE(WidgetNamed(L"off"));

    // Setting the fields alone moves no window. The deletion below brings all widgets up to date,
    // so all three changes show after that one call. It comes last because it shifts the indexes.
    manager.Clocks().GetInstance(0).Enabled = false;
    manager.Clocks().GetInstance(2).Enabled = true;
    manager.DeleteInstance(manager.Clocks().GetInstance(1));
    CHECK_FALSE(IsWindow(distant));
    CHECK_FALSE(IsWindow(through));
    // The new widget has already drawn when the call returns, so it never shows empty.
    CHECK(FramesOf(L"off") == 1);
    CHECK(StoredClocks().size() == 2);

    manager.Clocks().Clear(); // Without telling the manager.
    CHECK(WaitUntil([] { return !WidgetNamed(L"off"); }));
}

TEST_CASE("a clock with an unknown zone fails alone and in silence, and shows once it is mended")
{
    PutClocks(R"([{"name": "lost", "enabled": true, "zone": "Nowhere"}, {"name": "fine", "enabled": true}])");
    TWidgetManager manager;
    // Several frames of the healthy clock give the broken one time to fail more than once, and
    // show that it does not hold up its neighbour.
    CHECK(WaitUntil([] { return FramesOf(L"fine") >= 4; }));
    CHECK_FALSE(IsWindowVisible(WidgetNamed(L"lost")));
    CHECK(TakeReportedExceptions().empty());

    manager.Clocks().GetInstance(0).Zone.clear();
    CHECK(WaitUntil([] { return IsWindowVisible(WidgetNamed(L"lost")) && FramesOf(L"lost") > 0; }));
}

TEST_CASE("a display change brings the widgets back into the work area")
{
    PutClocks(R"([{"name": "clock", "enabled": true, "monitor": 2}])");
    TWidgetManager manager;
    manager.Clocks().GetInstance(0).X = 5000;
    // Returning TRUE keeps the enumeration going. The widgets are children and get no message this
    // way; a top-level window has to pass the change on.
    const auto broadcast = [](HWND window, LPARAM) -> BOOL {
        return SendMessageW(window, WM_DISPLAYCHANGE, 32, 0), TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), broadcast, 0); // As on Windows, to top-level windows only.
    CHECK(WaitUntil([] { return WindowRect(WidgetNamed(L"clock")).Right == Monitors()[0].WorkArea.Right; }));
    CHECK(manager.Clocks().GetInstance(0).Monitor == 0);
}

TEST_CASE("a stopwatch runs past any duration, and is saved when the manager goes")
{
    // The stopwatch starts beyond its stored duration, which would have ended a timer.
    PutClocks(R"([{"name": "watch", "enabled": true, "template": 16, "duration": 1000, "elapsed": 2000},
                  {"name": "date", "enabled": true, "template": 5}])");
    {
        TWidgetManager manager;
        // A double click starts a clock that can run; the date clock must ignore it.
        for (const auto* name : {L"watch", L"date"})
            SendMessageW(WidgetNamed(name), WM_LBUTTONDBLCLK, 0, 0);
        CHECK(WaitUntil([] { return FramesOf(L"watch") > 5; }));
        CHECK(manager.Clocks().GetInstance(0).Running);
        CHECK_FALSE(manager.Clocks().GetInstance(1).Running);
        // Moves the start back, as if a minute had passed without the test waiting for it.
        manager.Clocks().GetInstance(0).StartTick -= 60s;
    }
    // The 2000 ms from before, the 60,000 just added, and the real time since the double click.
    // Nothing but the end of the manager's scope has saved them.
    CHECK(StoredClocks()[0]["elapsed"] > 62'000);
    CHECK_FALSE(WidgetNamed(L"watch"));
}

TEST_CASE("a widget's window is rid of its properties before it is destroyed, also when the shell takes it along")
{
    // Static because the hook is a plain function that can capture nothing.
    static std::vector<std::pair<HWND, bool>> destroyed; // Each window, and whether a property of the widget's is left.
    destroyed.clear();
    const auto watch = [](int code, WPARAM sent, LPARAM data) -> LRESULT {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(data);
        wchar_t className[64] = {};
        GetClassNameW(call.hwnd, className, std::size(className));
        // The hook sees a message before the window does, and this is the last one a window gets,
        // so any property still set now was not removed in time.
        if (call.message == WM_NCDESTROY && std::wstring_view{className} == L"Vendrel.V16.Widget") {
            const bool found =
                GetPropW(call.hwnd, L"Vendrel.CommittedFrames") || GetPropW(call.hwnd, L"Vendrel.AlphaSurface");
            destroyed.emplace_back(call.hwnd, found);
        }
        return CallNextHookEx(nullptr, code, sent, data);
    };
    const TUnique<HHOOK, UnhookWindowsHookEx> hook{
        SetWindowsHookExW(WH_CALLWNDPROC, +watch, nullptr, GetCurrentThreadId())};
    PutClocks(R"([{"name": "deleted", "enabled": true}, {"name": "orphaned", "enabled": true}])");
    TWidgetManager manager;
    HWND deleted = WidgetNamed(L"deleted"), orphaned = WidgetNamed(L"orphaned");
    // The properties must exist first, or finding none at the end would prove nothing.
    REQUIRE((FramesOf(L"deleted") > 0 && FramesOf(L"orphaned") > 0));
    manager.DeleteInstance(manager.Clocks().GetInstance(0));
    {
        // Found before the test desktop's own program manager because it is newer. At the end of
        // the block its destruction takes the child windows with it, without the manager having
        // asked for that.
        const TShellWindow shell{L"Progman"}, icons{L"SHELLDLL_DefView", shell.Handle()};
        manager.Sync(true); // The newer shell holds the clock now, and takes it along when it goes.
        REQUIRE(ParentWindowOf(orphaned) == shell.Handle());
    }
    CHECK(destroyed == std::vector{std::pair{deleted, false}, std::pair{orphaned, false}});
}

TEST_CASE("rebuilding the widgets again and again leaks no GDI object")
{
    PutClocks(R"([{"enabled": true, "template": 7}, {"enabled": true, "template": 25}])");
    TWidgetManager manager;
    // Counted once the widgets exist, so what the first build sets up for good is not taken for a
    // leak.
    const int before = CountGdiObjects();
    for (int round = 0; round < 10; ++round)
        manager.Sync(true);
    // One object lost per round would already add ten and fail; a smaller, single rise is allowed.
    CHECK(CountGdiObjects() < before + 10);
}
