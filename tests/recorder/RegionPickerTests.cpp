/*
 * Drives the recording frame, its toolbar, the menus and the drawing overlay as a user would, with
 * key and mouse messages sent straight to real windows. TShownFrame puts a frame on the screen and
 * logs what it asks of its owner, so a test can compare the region, the button texts and the order
 * of the requests. The frame behaves differently when idle, counting down, running or in
 * screenshot mode, and most tests move it between these states through its public calls. Positions
 * are worked out from one starting region.
 */
#include "TestSupport.h"
#include "platform/DateTime.h"
#include "platform/Screen.h"
#include "recorder/FrameToolbar.h"
#include "recorder/RecordOverlay.h"
#include "recorder/RecordingMenuWindow.h"
#include "recorder/RegionPicker.h"
#include "settings/ConfigStore.h"

namespace {

// Left, top, width and height, so the right edge is at 840 and the bottom at 560.
constexpr TRect Start = Box(200, 200, 640, 360);

// Finds windows by their type among the application's forms, in the order of that list. The
// pointers are borrowed and last only as long as the forms do.
template <class T>
std::vector<T*> VisibleForms()
{
    std::vector<T*> found;
    for (TForm* form : Application().Forms()) {
        if (auto* typed = dynamic_cast<T*>(form); typed && form->Visible())
            found.push_back(typed);
    }
    return found;
}

// A frame on the screen, with what it has asked its owner for.
struct TShownFrame {
    // The handlers are set before ResetToIdle, so requests made while the frame is being shown are
    // logged too. They capture this, which means the object must stay where it was built. The
    // toolbar is taken as the first visible one, so only one frame may be shown at a time.
    explicit TShownFrame(TFrameKind kind = TFrameKind::Recording) : Frame(std::make_unique<TRegionPicker>(Start, kind))
    {
        Frame->OnFrameCommand = [this](TFrameCommand command) { Commands.push_back(command); };
        // Stores how many commands had arrived when the start was requested. A value of 1 means
        // that exactly one command came before it.
        Frame->OnStartRequest = [this](const TRect&) { CommandsAtStart.push_back(Commands.size()); };
        Frame->OnRegionChanged = [this](const TRect& region) { Moves.push_back(region); };
        Frame->OnCloseRequest = [this] { ++CloseRequests; };
        Frame->ResetToIdle();
        Toolbar = VisibleForms<TFrameToolbar>().at(0);
    }

    TControl& Button(std::string_view name) const { return ControlNamed<TControl>(*Toolbar, name); }
    void Press(int key, TShiftState shift = {}) const { PressKey(*Toolbar, key, shift); }

    void Drag(TControl& handle, TPoint press, TPoint distance) const
    {
        // Worked out before the press, because the control may move with the drag and would then
        // convert the point differently. The release message repeats the press point, so the
        // distance reaches the frame only through the real cursor position.
        const TPoint end = handle.ClientToScreen(press) + distance;
        SendMouse(handle, WM_LBUTTONDOWN, press, MK_LBUTTON);
        SetCursorPos(end.X, end.Y);
        SendMouse(handle, WM_LBUTTONUP, press);
    }

    std::unique_ptr<TRegionPicker> Frame;
    TFrameToolbar* Toolbar;
    std::vector<TFrameCommand> Commands;
    std::vector<size_t> CommandsAtStart;
    std::vector<TRect> Moves;
    int CloseRequests = 0;
};

// Returns a reference into the given menu, which has to outlive it. A missing caption ends the
// test here, before the end iterator could be dereferenced.
const TMenuItem& ItemOf(const TMenuItem& menu, std::string_view caption)
{
    const auto found = std::ranges::find(menu.Items, caption, &TMenuItem::Caption);
    REQUIRE_MESSAGE(found != menu.Items.end(), caption);
    return *found;
}

} // namespace

TEST_CASE("the frame's keys size and move an idle frame, and it is stored under its kind")
{
    TShownFrame shown{TFrameKind::Live};
    // Sets a preset size and leaves the upper left corner in place.
    shown.Press('8', {.Ctrl = true});
    CHECK(shown.Frame->Region() == Box(200, 200, 1280, 720));
    // The plain key moves the frame by one pixel and the same key with Shift resizes it by one.
    // Two left and one right give left 200 - 1 = 199 and width 1280 - 1 = 1279; three down and one
    // up give top 202 and height 722.
    for (const int key : {VK_LEFT, VK_LEFT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}) {
        shown.Press(key);
        shown.Press(key, {.Shift = true});
    }
    CHECK(shown.Frame->Region() == Box(199, 202, 1279, 722));
    CHECK(shown.Button("sizeLabel").Text() == "1279×722");
    CHECK(DumpJson(ReadConfigSection("live-frame")) ==
          R"({"opacity":100,"delay":0,"hideWorkspace":false,"ratio":0.0,"topmost":true,)"
          R"("left":199,"top":202,"width":1279,"height":722})");

    shown.Press(VK_RETURN, {.Ctrl = true});
    CHECK(shown.Frame->Region() == GetVirtualScreenRect());
    shown.Press('C', {.Ctrl = true});
    shown.Press('F', {.Ctrl = true});
    shown.Press(VK_ESCAPE);
    // Escape adds no command: on an idle frame it becomes a close request, counted separately.
    CHECK(shown.Commands == std::vector{fcCopyRegionImage, fcReselectRegion});
    CHECK(shown.CloseRequests == 1);
}

TEST_CASE("a locked ratio holds for sizing but not for moving")
{
    TShownFrame shown;
    shown.Frame->RunFrameCommand(faRatio4x3);
    // At 4:3 a width of 640 takes a height of 480, which puts the press point near the lower right
    // corner. The drag is purely horizontal, yet 640 + 160 = 800 brings the height to 800 × 3 / 4
    // = 600.
    shown.Drag(*shown.Frame, {643, 483}, {160, 0});
    CHECK(shown.Frame->Region() == Box(200, 200, 800, 600));
    // One more pixel of height makes 800×601, slightly off the ratio. The move that follows must
    // keep that size, while a move that applied the ratio again would change it.
    shown.Press(VK_DOWN, {.Shift = true});
    shown.Drag(shown.Button("sizeLabel"), {5, 5}, {30, 40});
    CHECK(shown.Frame->Region() == Box(230, 240, 800, 601));
    CHECK(LoadFrameSettings(TFrameKind::Recording).Region == shown.Frame->Region());
}

TEST_CASE("a running recording frame can only be moved, by its toolbar")
{
    TShownFrame shown;
    shown.Frame->SetRunning({.Text = "● 录制中 01:23"});
    CHECK(shown.Button("start").Text() == "01:23");
    CHECK_FALSE(shown.Button("size").Enabled());

    // Tries an edge, a preset, an arrow key, Escape and a direct call. None may change the region
    // of a running frame.
    shown.Drag(*shown.Frame, {1, 100}, {30, 40});
    shown.Press('8', {.Ctrl = true});
    shown.Press(VK_LEFT);
    shown.Press(VK_ESCAPE);
    shown.Frame->SetRegion(Start.Inflated(1));
    CHECK(shown.Frame->Region() == Start);
    shown.Drag(*shown.Toolbar, {330, 10}, {30, 40});
    // A single entry also proves that the refused attempts above reported no change to the owner.
    CHECK(shown.Moves == std::vector{Start.Offset({30, 40})});

    for (const auto* name : {"pause", "start", "close"})
        ClickControl(shown.Button(name));
    // While running, the close button asks for a stop, as the start button does, and no close
    // request is made. Escape left no trace in either log.
    CHECK(shown.Commands == std::vector{fcPauseResume, fcStop, fcStop});
    CHECK(shown.CloseRequests == 0);
}

TEST_CASE("a running live frame stays where it is, and offers its address once there is one")
{
    TShownFrame shown{TFrameKind::Live};
    shown.Frame->SetRunning({.Text = "3 人观看"});
    CHECK(shown.Button("start").Text() == "停止直播");
    shown.Drag(*shown.Toolbar, {330, 10}, {30, 40});
    shown.Frame->SetRegion(Start.Offset({1, 1}));
    CHECK(shown.Frame->Region() == Start);

    // An address of nothing but white space counts as none, so the first click on the button sends
    // no command.
    shown.Frame->SetLiveUrl(" \r\n");
    ClickControl(shown.Button("copyUrl"));
    shown.Frame->SetLiveUrl("http://127.0.0.1/");
    ClickControl(shown.Button("copyUrl"));
    // On a running frame this call asks for a stop instead of beginning a countdown.
    shown.Frame->StartWithDelay();
    CHECK(shown.Commands == std::vector{fcCopyLiveUrl, fcStop});
    // Going idle also forgets the address, which is why the copy button is grey again.
    shown.Frame->ResetToIdle();
    CHECK(shown.Button("start").Text() == "开始推流");
    CHECK_FALSE(shown.Button("copyUrl").Enabled());
}

TEST_CASE("the countdown asks for one start, after hiding the workspace, unless the frame is closed first")
{
    TShownFrame shown;
    // The number added to faDelay is the delay in seconds, here 2.
    shown.Frame->RunFrameCommand(faDelay + 2);
    shown.Frame->RunFrameCommand(faHideWorkspace);
    shown.Frame->StartWithDelay();
    // Closing during the countdown cancels it. If it ran on, the logs checked at the end would
    // hold a second start or a second hide command.
    ClickControl(shown.Button("close"));
    CHECK(shown.CloseRequests == 1);
    CHECK(shown.Button("start").Text() == "REC");

    // Read before the click, so the measured time cannot come out shorter than the countdown
    // itself.
    const auto began = TickCount();
    ClickControl(shown.Button("start"));
    CHECK(shown.Button("start").Text() == "2 秒");
    CHECK_FALSE(shown.Button("start").Enabled());
    // Ignored during the countdown: the region is still the starting one at the end.
    shown.Frame->RunFrameCommand(faPreset);
    // Asks again on every poll. The repeated calls may neither restart the countdown nor cut it
    // short, and they may not lead to a second start.
    REQUIRE(WaitUntil([&] {
        shown.Frame->StartWithDelay();
        return !shown.CommandsAtStart.empty();
    }));
    CHECK(TickCount() - began >= 2s);
    shown.Frame->StartWithDelay();
    CHECK(shown.Commands == std::vector{fcHideWorkspace});
    // The 1 says that the command to hide the workspace had already been sent when the start was
    // requested.
    CHECK(shown.CommandsAtStart == std::vector<size_t>{1});
    CHECK(shown.Frame->Region() == Start);
}

TEST_CASE("during a screenshot the frame ignores input, and afterwards an ordinary frame is ordinary again")
{
    TShownFrame shown;
    // Switches staying on top off, so that the mode has to raise the frame and later give that up
    // again.
    shown.Frame->RunFrameCommand(faTopmost);
    shown.Frame->SetScreenshotMode(true);
    shown.Frame->BringToTop();
    CHECK(shown.Frame->StayOnTop());
    // The message carries screen coordinates, and this point lies above the region, whose top is
    // at 200. HTTRANSPARENT makes Windows pass the mouse on to the next window of the same thread.
    CHECK(shown.Toolbar->Send(WM_NCHITTEST, 0, MAKELPARAM(300, 180)) == HTTRANSPARENT);
    shown.Press(VK_LEFT);
    // Sent directly to the toolbar and so past the hit test, which means the frame itself has to
    // refuse the drag.
    shown.Drag(*shown.Toolbar, {330, 10}, {30, 40});
    CHECK(shown.Frame->Region() == Start);

    shown.Frame->SetScreenshotMode(false);
    CHECK(shown.Toolbar->Send(WM_NCHITTEST, 0, MAKELPARAM(300, 180)) == HTCLIENT);
    CHECK_FALSE(shown.Frame->StayOnTop());
}

TEST_CASE("a click on the toolbar reaches the modal selector below it")
{
    TShownFrame shown;
    TForm selector{{.StayOnTop = true}};
    selector.SetPixelBounds(GetVirtualScreenRect());
    shown.Frame->SetScreenshotMode(true);
    HWND clicked = nullptr;
    // Posted beforehand because ShowModal does not return until the selector closes. Its message
    // loop runs this code, and without the Close call the test would hang.
    Application().Post([&] {
        shown.Frame->BringToTop();
        clicked = WindowFromPoint(shown.Toolbar->Bounds().Center());
        selector.Close();
    });
    selector.ShowModal();
    CHECK(clicked == selector.Handle());
}

TEST_CASE("the menus follow the frame's state, and the checked ratio frees itself")
{
    std::vector<TFrameAction> run;
    // The stored ratio has three decimals, while 16 / 9 is 1.7777…, so the check mark depends on a
    // comparison with some tolerance.
    TFrameMenuState state{TFrameKind::Live, {.Opacity = 70, .Delay = 3, .Ratio = 1.778}};
    // Captures the state by reference, so a later build shows whatever the test has changed in it
    // by then.
    const auto build = [&] { return BuildFrameMenu(TFrameMenu::Main, state, [&](auto a) { run.push_back(a); }); };

    const TMenuItem idle = build(), &sizes = ItemOf(idle, "尺寸");
    CHECK(ItemOf(ItemOf(idle, "倒数计时器"), "3 秒").Checked);
    CHECK(ItemOf(ItemOf(idle, "不透明度"), "70%").Checked);
    CHECK(ItemOf(sizes, "画面比例 16:9").Checked);
    CHECK_FALSE(ItemOf(idle, "复制直播地址").Enabled);
    CHECK(ShortCutToText(ItemOf(sizes, "1920×1080").ShortCut) == "Ctrl+9");
    CHECK(ShortCutToText(ItemOf(sizes, "608×1080").ShortCut) == "");
    CHECK(ShortCutToText(ItemOf(ItemOf(idle, "调整"), "增加宽度").ShortCut) == "Shift+Right");
    // The checked ratio reports the free ratio when clicked; the unchecked one reports itself.
    ItemOf(sizes, "画面比例 16:9").OnClick();
    ItemOf(sizes, "画面比例 4:3").OnClick();
    CHECK(run == std::vector{faFreeRatio, faRatio4x3});

    state.Idle = false;
    std::vector<std::string> grey;
    for (const auto& item : build().Items) {
        if (!item.Enabled)
            grey.push_back(item.Caption);
    }
    // Captions are gathered in menu order, so this fixes the order as well. The address entry is
    // grey because the state has no address, even though the frame is running.
    CHECK(grey == std::vector<std::string>{"选择录制区域", "倒数计时器", "尺寸", "调整", "复制直播地址"});
}

TEST_CASE("a menu is walked with the keys, opens submenus on the side that has room, and scrolls when too tall")
{
    // Declared before the menu, so it is destroyed after the window that refers to it.
    const auto owner = std::make_unique<TForm>();
    const auto menu = std::make_unique<TRecordingMenuWindow>(*owner);
    std::vector<int> chosen;
    TMenuItem root;
    root.Add("grey").Enabled = false;
    root.AddSeparator();
    auto& tall = root.Add("tall");
    root.Add("last", [&] { chosen.push_back(-1); });
    for (int i = 0; i < 100; ++i)
        tall.Add("item", [&, i] { chosen.push_back(i); });
    // Sent straight to the window: with no message loop in between, no window manager can take the menu away.
    const auto press = [&](std::initializer_list<int> keys) {
        for (const int key : keys)
            menu->HandleKey(key);
    };
    const TRect workArea = GetWorkAreaAtPoint({});

    menu->ShowItems(root, {100, 100}, 300, 96);
    press({VK_DOWN});
    // The first Down passes over the disabled entry and the separator, and opens the submenu of
    // the third entry. The menu spans 100 to 400 and the submenu overlaps it by 5, hence 395. Its
    // hundred entries do not fit, so it takes the full height of the work area.
    CHECK(VisibleForms<TRecordingMenuWindow>().at(1)->Bounds() == Box(395, 0, 220, workArea.Height()));
    // Left closes the submenu and Right enters it at its first entry, so one Down and Enter choose
    // entry 1.
    press({VK_LEFT, VK_RIGHT, VK_DOWN, VK_RETURN});
    CHECK(VisibleForms<TRecordingMenuWindow>().empty());
    menu->ShowItems(root, {100, 100}, 300, 96);
    // Here Left returns to the parent menu, and the next Down goes on to "last", which logs -1.
    press({VK_DOWN, VK_LEFT, VK_DOWN, VK_RETURN});

    menu->ShowItems(root, {workArea.Right, workArea.Bottom}, 300, 96);
    // Opened at the lower right corner, the menu is pushed back by its own 300×100 to stay inside
    // the work area.
    CHECK(menu->Bounds() == Box(workArea.Right - 300, workArea.Bottom - 100, 300, 100));
    press({VK_DOWN});
    auto& submenu = *VisibleForms<TRecordingMenuWindow>().at(1);
    // There is no room on the right, so the submenu opens on the left with the same overlap of 5
    // pixels.
    CHECK(submenu.Bounds().Right == menu->Bounds().Left + 5);
    // 200 notches of 120 make -24000, which still fits the signed 16-bit wheel field. That is far
    // more than the list needs, so the scrolling stops at the end and a click near the bottom
    // meets entry 99.
    submenu.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-200 * WHEEL_DELTA)));
    SendMouse(submenu, WM_LBUTTONDOWN, {50, submenu.Height() - 10}, MK_LBUTTON);
    CHECK(chosen == std::vector{1, -1, 99});
}

TEST_CASE("the drawing tools are remembered, and the overlay catches the mouse only while a tool draws")
{
    // Both values are beyond what the tools offer. One Left key later the stored width is 14, so
    // 99 was not taken over as it stood.
    PutConfig(R"({"schemaVersion": 1, "draw-tools": {"width": 99, "mode": 10}})");
    {
        TShownFrame shown;
        ClickControl(shown.Button("draw"));
        auto& overlay = *VisibleForms<TRecordOverlay>().at(0);
        const auto clickThrough = [&] {
            return bool(GetWindowLongW(overlay.Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
        };
        const auto clickTool = [&](std::string_view hint) {
            ClickControl(**std::ranges::find(overlay.ToolWindow().Controls(), hint, &TControl::Hint));
        };
        CHECK(overlay.Bounds() == Start);
        // The left edge is the region's right edge plus 5: 840 + 5 = 845.
        CHECK(overlay.ToolWindow().Bounds() == Box(845, 170, 66, 319));
        CHECK_FALSE(clickThrough());
        clickTool("选择 / 操作桌面");
        CHECK(clickThrough());
        clickTool("箭头");
        clickTool("5EC522");
        auto& slider = ControlNamed<TWinControl>(overlay.ToolWindow(), "lineWidth");
        PressKey(slider, VK_LEFT);
        CHECK_FALSE(clickThrough());

        // With a tool in hand, Escape only gives the mouse back to the desktop. The overlay stays
        // visible and the frame is not asked to close.
        shown.Press(VK_ESCAPE);
        CHECK(clickThrough());
        CHECK(overlay.Visible());
        CHECK(shown.CloseRequests == 0);
    }
    // Read after the frame is gone, so the choices really are in the settings. The colour is the
    // chosen hint as a decimal number: hexadecimal 5EC522 is 6210850.
    CHECK(DumpJson(ReadConfigSection("draw-tools")) == R"({"width":14,"color":6210850,"mode":4})");
}
