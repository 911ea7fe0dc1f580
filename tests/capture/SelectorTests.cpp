/*
 * Drives the screen selector and the capture window finder with simulated input over real topmost
 * windows, and checks results, selections and painted pixels. The modal cases go through one
 * helper, which queues the gestures before it enters the selector's loop. The repaint case shows
 * the selector without that loop and sends it mouse messages directly. Helper windows exist only
 * as long as their owning pointers, so each is held in a variable while it is to be found.
 */
#include "Pictures.h"

#include "capture/CaptureWindowFinder.h"
#include "capture/ScreenSelector.h"
#include "platform/Screen.h"

namespace {

constexpr TRect Screen{-100, -50, 700, 550};

// Runs the selector, with the gestures in its modal loop; when these leave it open it is closed.
TSelectorResult Select(TScreenSelector& selector, const TNotifyEvent& gestures)
{
    // Queued before Execute, which blocks in its loop. The captured references stay good because
    // this frame waits there while the job runs.
    Application().Post([&] {
        gestures();
        selector.Close();
    });
    return selector.Execute();
}

std::unique_ptr<TForm> ShownWindow(const TRect& bounds, TFormStyle style = {})
{
    // A later topmost window lies above the earlier ones, and ordinary windows cannot cover it.
    style.StayOnTop = true;
    auto form = std::make_unique<TForm>(style);
    form->SetPixelBounds(bounds);
    form->ShowNoActivate();
    return form;
}

} // namespace

TEST_CASE("a drag gives its rectangle on the screen, cut at the screen's edges")
{
    for (const TSelectorMode mode : {smScreenshot, smRecordRegion, smLiveRegion}) {
        TScreenSelector selector{mode, {Screen, KnownPicture(Screen)}};
        // The end point is cut from x -400 to -100 and from y 900 to 550; the start at {300, 200}
        // gives the right and top edges.
        const auto result = Select(selector, [&] { Drag(selector, {300, 200}, {-400, 900}); });
        CHECK(result == (mode == smScreenshot ? srEditInPlace : srRegionChosen));
        CHECK(selector.Selection() == TRect{-100, 200, 300, 550});
    }
}

TEST_CASE("a click takes the window under it, but only for a screenshot")
{
    const auto window = ShownWindow({500, 100, 900, 300});
    TScreenSelector screenshot{smScreenshot, {Screen, KnownPicture(Screen)}};
    // A move of one pixel still counts as a click. The window reaches to x 900, but the selection
    // ends at the screen's edge, 700.
    CHECK(Select(screenshot, [&] { Drag(screenshot, {600, 200}, {601, 201}); }) == srEditInPlace);
    CHECK(screenshot.Selection() == TRect{500, 100, 700, 300});

    TScreenSelector region{smRecordRegion, {Screen, KnownPicture(Screen)}};
    Select(region, [&] {
        Drag(region, {600, 200}, {600, 200});
        // One pixel wide and 60 high is still too thin for a region, so the selector stays open.
        Drag(region, {600, 200}, {601, 260});
        CHECK(region.Visible());
    });
}

TEST_CASE("the right button, also during a drag, and the configured key cancel")
{
    TScreenSelector selector{smLiveRegion, {Screen, KnownPicture(Screen)}};
    const auto result = Select(selector, [&] {
        MouseAt(selector, WM_LBUTTONDOWN, {10, 10});
        MouseAt(selector, WM_RBUTTONDOWN, {90, 90});
        CHECK_FALSE(selector.Visible());
    });
    CHECK(result == srCancelled);
    Select(selector, [&] {
        PressKey(selector, VK_RETURN);
        CHECK(selector.Visible());
        PressKey(selector, VK_ESCAPE);
        CHECK_FALSE(selector.Visible());
    });
}

TEST_CASE("the selector repaints what a step has changed, and little else")
{
    const auto window = ShownWindow({500, 100, 600, 300});
    constexpr TRect Visible = Box(0, 0, 800, 600);
    TScreenSelector selector{smScreenshot, {Visible, KnownPicture(Visible)}};
    selector.ShowNoActivate();
    const auto step = [&](UINT message, TPoint point) {
        CAPTURE(point);
        return CheckRepaint(selector, [&] { MouseAt(selector, message, point); });
    };
    step(WM_MOUSEMOVE, {100, 100});
    step(WM_MOUSEMOVE, {550, 150});
    // Still over the same window, so the highlight is unchanged and nothing may be painted.
    CHECK(step(WM_MOUSEMOVE, {560, 160}) == 0);
    step(WM_LBUTTONDOWN, {560, 160});
    for (const TPoint point : {TPoint{561, 160}, {700, 500}, {20, 5}, {40, 12}, {10, 590}})
        step(WM_MOUSEMOVE, point);
    // The selection is now 548 by 428 pixels, and this step may repaint less than a sixth of that,
    // about 39,000.
    CHECK(step(WM_MOUSEMOVE, {12, 588}) < selector.Selection().Area() / 6);

    const TBitmap picture = PictureOf(selector);
    CHECK(picture.ColorAt({300, 300}) == KnownPicture(Visible).ColorAt({300, 300}));
    CHECK(picture.ColorAt({700, 300}) == MakeDimmedCopy(KnownPicture(Visible)).ColorAt({700, 300}));
}

TEST_CASE("the window finder looks through windows that are no part of a screenshot")
{
    constexpr TRect Place = Box(200, 200, 300, 200);
    const auto below = ShownWindow(Place.Inflated(20));
    const auto found = [&](HWND excluded = nullptr) { return FindCapturableWindowAt({210, 210}, excluded).Window; };
    const std::pair<const char*, std::function<void(TForm&)>> reasons[] = {
        {"hidden", [](TForm& form) { form.Hide(); }},
        {"click-through", [](TForm& form) { form.SetWindowExStyle(WS_EX_TRANSPARENT, true); }},
        {"excluded from capture", [](TForm& form) { ExcludeFromCapture(form.Handle()); }},
        {"a frame", MarkAsFrameWindow},
        {"the overlay", [](TForm& form) { form.MarkWindow(CaptureEditOverlayProperty); }},
        {"shaped",
         [](TForm& form) {
             // The region leaves out the first 50 columns, and the probed point lies only 10
             // pixels in.
             TRegion{TRect{50, 0, 300, 200}}.GiveTo(form.Handle());
         }},
    };
    for (const auto& [reason, apply] : reasons) {
        INFO(std::string{reason});
        const auto above = ShownWindow(Place);
        CHECK(found() == above->Handle());
        apply(*above);
        CHECK(found() == below->Handle());
    }
    const auto owner = ShownWindow(Box(600, 0, 50, 50));
    const auto owned = ShownWindow(Place, {.Owner = owner.get()});
    // Excluding or marking an owner covers the windows it owns too, although the owner itself lies
    // elsewhere.
    CHECK(found(owner->Handle()) == below->Handle());
    MarkAsFrameWindow(*owner);
    CHECK(found() == below->Handle());
}
