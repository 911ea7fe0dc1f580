/*
 * Drives the pin window, its overlay and its tool window as a user would, with real forms and
 * mouse and key messages. TPinned opens an editor, finds the companion windows among the
 * application's forms, and records the codes that the pin sends to its action and store callbacks.
 * The cases then compare window bounds, pixels and those codes. Points passed to Drag and MouseAt
 * are screen coordinates, so a point in the image is the screen point less the window's corner,
 * divided by the zoom.
 */
#include "Measures.h"
#include "Pictures.h"

#include "capture/PinForm.h"
#include "forms/Clipboard.h"

namespace {

// Does not start at zero, so that mixing screen and window coordinates shows.
constexpr TRect Screen{-100, -50, 900, 650};
constexpr TRect Selection = Box(200, 150, 300, 200);
constexpr TColor Ink = Rgb(0xFF4D28);
constexpr TShiftState Ctrl{.Ctrl = true};

using TCodes = std::vector<TSelectorResult>;

// Gives the first match in the application's list, or null.
TForm* FindForm(const std::function<bool(const TForm&)>& wanted)
{
    const auto& forms = Application().Forms();
    const auto found = std::ranges::find_if(forms, [&](const TForm* form) { return wanted(*form); });
    return found == forms.end() ? nullptr : *found;
}

// The fixture behind each case. Overlay and Tools look their window up anew at each call and need
// an editor to be open; Choose needs Pin to be set.
struct TPinned {
    // Runs before the members are destroyed, so callbacks fired while the forms close still find
    // Actions and Stores. It also leaves no form behind for the next case to find.
    ~TPinned() { Application().DestroyOwnedForms(); }

    TPinForm& Edit()
    {
        // The selector lives for this call only; the pin has to carry on without it.
        TScreenSelector selector{smScreenshot, {Screen, KnownPicture(Screen)}};
        Drag(selector, Selection.TopLeft(), {Selection.Right, Selection.Bottom});
        return *(Pin = &ShowPinFromSelector(selector, Recording(Actions), Recording(Stores)));
    }

    TImageRequest Recording(TCodes& codes)
    {
        // Refusing is read at each request, so a test can start refusing after the callbacks were
        // handed over. False tells the pin that the request failed.
        return [this, &codes](TSelectorResult code, const TBitmap&) {
            codes.push_back(code);
            return &codes != Refusing;
        };
    }

    TForm& Overlay()
    {
        return *FindForm([](const TForm& form) { return form.Name() == "CaptureEditOverlay"; });
    }
    TForm& Tools()
    {
        return *FindForm([](const TForm& form) { return form.Text() == "截图工具"; });
    }
    // Uses the tool's number as an index, so the tool buttons must be the window's first controls,
    // in the order of the enumeration.
    void ChooseTool(TAnnotationTool tool) { ClickControl(*Tools().Controls()[tool]); }

    void Choose(const std::string& caption, const std::string& subCaption = {})
    {
        const auto itemOf = [](const TMenuItem& parent, const std::string& wanted) {
            const auto found = std::ranges::find(parent.Items, wanted, &TMenuItem::Caption);
            REQUIRE_MESSAGE(found != parent.Items.end(), wanted);
            // Returned by value, so the item does not depend on the menu it was found in.
            return *found;
        };
        const TMenuItem item = itemOf(Pin->BuildMenu(), caption);
        (subCaption.empty() ? item : itemOf(item, subCaption)).OnClick();
    }

    TPinForm* Pin = nullptr;
    TCodes Actions, Stores;
    const TCodes* Refusing = nullptr;
};

} // namespace

TEST_CASE_FIXTURE(TPinned, "moving and resizing cut the frozen screen anew, keep annotations, and can be undone")
{
    TPinForm& pin = Edit();
    CHECK(Difference(pin.Image(), KnownPicture(Selection)) == TRect{});
    // A press and release on the corner grip without moving must not add an undo step.
    Drag(pin, {499, 349}, {499, 349});
    TControl& undo = *Tools().Controls()[static_cast<int>(TCaptureIconId::Undo)];
    CHECK_FALSE(undo.Enabled());

    ChooseTool(atPen);
    Drag(pin, {250, 200}, {260, 200});
    // Grabs the top left grip from the overlay, 3 pixels outside the corner. The target lies off
    // the screen, so the selection stops at -100, -50.
    Drag(Overlay(), {197, 147}, {-500, -500});
    CHECK(pin.Bounds() == TRect{-100, -50, 500, 350});
    CHECK(Difference(pin.Image(), KnownPicture(pin.Bounds())).Inflated(-1).Contains({355, 250}));
    // Drawn around 255, 200 on the screen, which is 355, 250 from the new corner.
    CHECK(pin.Image().ColorAt({355, 250}) == Ink);

    // Dragging the tool window moves the selection with it, here until its 600 by 400 pixels meet
    // the lower right corner of the screen. The ink stays at its place on the screen and is now
    // outside, so the image equals a plain cut.
    Drag(Tools(), Tools().ClientToScreen({300, 56}), Tools().ClientToScreen({2000, 2000}));
    CHECK(pin.Bounds() == TRect{300, 250, 900, 650});
    CHECK(Difference(pin.Image(), KnownPicture(pin.Bounds())) == TRect{});
    CHECK(Tools().Visible());

    // Not by key: handling messages would let the window manager's late reports of earlier bounds in.
    ClickControl(undo);
    // One undo for the move and one for the resize.
    ClickControl(undo);
    CHECK(pin.Bounds() == Selection);
    CHECK(pin.Image().ColorAt({55, 50}) == Ink);
}

TEST_CASE_FIXTURE(TPinned, "the overlay has holes for both windows, except while it draws a drag")
{
    // Starts at 0, 0, so the overlay's window region and the screen have the same coordinates.
    constexpr TRect Visible = Box(0, 0, 900, 650);
    Pin = &Application().CreateForm<TPinForm>(KnownPicture(Selection), Selection.TopLeft(),
                                              TFrozenScreen{Visible, KnownPicture(Visible)}, nullptr, nullptr);
    const auto covers = [&](TPoint point) {
        const TRegion shape;
        GetWindowRgn(Overlay().Handle(), shape.Handle());
        return PtInRegion(shape.Handle(), point.X, point.Y);
    };
    // Holes let the mouse through to the pin and the tools, while the strip just outside the
    // selection stays covered and can take a grip.
    CHECK_FALSE((covers(Selection.Center()) || covers(Tools().Bounds().Center())));
    CHECK(covers({Selection.Left, Selection.Bottom + 4}));

    MouseAt(*Pin, WM_LBUTTONDOWN, {300, 200});
    MouseAt(*Pin, WM_MOUSEMOVE, {310, 200});
    // During a drag the overlay paints the selection itself, so the hole closes and the tools
    // hide.
    CHECK(covers(Selection.Center()));
    CHECK_FALSE(Tools().Visible());
    for (const TPoint point : {TPoint{330, 60}, {340, 52}, {345, 70}, {700, 450}})
        CheckRepaint(Overlay(), [&] { MouseAt(*Pin, WM_MOUSEMOVE, point); });
    // A move by one pixel may invalidate less than 20000 of the selection's 60000 pixels, so
    // repainting it whole fails.
    CHECK(CheckRepaint(Overlay(), [&] { MouseAt(*Pin, WM_MOUSEMOVE, {699, 449}); }) < Selection.Area() / 3);
    CHECK(PictureOf(Overlay()).ColorAt({700, 500}) == KnownPicture(Visible).ColorAt({700, 500}));

    ReleaseCapture(); // As when another program comes to the front.
    // Losing the capture ends the drag where it was: 699 - 300 and 449 - 200 from the start.
    CHECK(Pin->Bounds() == Selection.Offset({399, 249}));
    CHECK_FALSE(covers(Pin->Bounds().Center()));
    CHECK(covers(Selection.Center()));
}

TEST_CASE_FIXTURE(TPinned, "without a frozen screen the selection can shrink, and grow back to the picture only")
{
    TPinForm& pin = ShowPinEditFromBitmap(KnownPicture(Selection), Selection.TopLeft(), Recording(Actions));
    CHECK(Overlay().Bounds() == GetVirtualScreenRect());
    MouseAt(pin, WM_LBUTTONDOWN, {200, 150});
    MouseAt(pin, WM_MOUSEMOVE, {260, 190});
    CHECK(pin.Bounds() == TRect{260, 190, 500, 350});
    // Read before the button is released: the window has to show the cut picture while it is being
    // resized.
    CHECK(PictureOf(pin).ColorAt({50, 50}) == KnownPicture(pin.Bounds()).ColorAt({50, 50}));
    MouseAt(pin, WM_LBUTTONUP, {260, 190});
    // There are no pixels beyond the picture, so pulling further stops at its edges.
    Drag(pin, {260, 190}, {0, 0});
    CHECK(pin.Bounds() == Selection);
    PressKey(pin, 'S', Ctrl);
    CHECK(Actions == TCodes{srSave});
}

TEST_CASE_FIXTURE(TPinned, "a picture is stored once unasked, and again only after an edit in place")
{
    TPinForm& pin = Edit();
    PressKey(pin, 'S', Ctrl);
    // The shortcut works from the tool window too, and saving on request stores again even without
    // a change.
    PressKey(Tools(), 'S', Ctrl);
    SUBCASE("unchanged")
    {
        PressKey(pin, VK_RETURN);
        // Enter adds no third store, as the picture has not changed since the last one.
        CHECK(Stores == TCodes{srSave, srSave});
        CHECK_FALSE(FindForm([](const TForm& form) { return form.Visible(); }));
    }
    SUBCASE("edited, pinned by a click beside it, edited again")
    {
        Choose("图像处理", "灰度");
        // A click on the overlay outside the selection pins the picture. It was turned grey after
        // the last save, so it is stored once more, as srPin.
        Drag(Overlay(), {800, 20}, {800, 20});
        CHECK_FALSE(Tools().Visible());
        Choose("图像处理", "水平翻转");
        PressKey(pin, VK_RETURN);
        PressKey(pin, 'C', Ctrl);
        // The flip was made after pinning, so neither key stores it.
        CHECK(Stores == TCodes{srSave, srSave, srPin});
        CHECK(pin.Visible());
    }
    CHECK(Actions == TCodes{srCopy});
    CHECK_FALSE(IsPinFormEditing());
}

TEST_CASE_FIXTURE(TPinned, "a refused copy leaves the editor open, and a failed store is tried again")
{
    TPinForm& pin = Edit();
    Refusing = &Actions;
    MouseAt(pin, WM_LBUTTONDBLCLK, Selection.Center());
    // Asked once and refused, so the editor must not close.
    CHECK(Actions == TCodes{srCopy});
    CHECK(IsPinFormEditing());

    Refusing = &Stores;
    PressKey(pin, 'T', Ctrl);
    PressKey(pin, 'C', Ctrl);
    // The store for pinning failed, so the picture still counts as unstored and the copy tries
    // again under its own code.
    CHECK(Stores == TCodes{srPin, srCopy});
}

TEST_CASE_FIXTURE(TPinned, "a pinned image zooms, draws in image pixels, moves unless locked, and takes a pasted one")
{
    Pin = &ShowPinFromBitmap(KnownPicture(Selection), {100, 100}, nullptr);
    Choose("缩放", "200%");
    CHECK(Pin->BuildMenu().Items.back().Caption == "300 × 200 · 200%");
    // A move by one pixel is too short to count as a drag; the bounds checked below contain the
    // second drag alone, 20 to the right and 10 up.
    Drag(*Pin, {300, 300}, {301, 301});
    Drag(*Pin, {300, 300}, {320, 290});
    CHECK(Pin->Bounds() == Box(120, 90, 600, 400));
    // 8 pixels below the pin: 90 + 400 + 8.
    CHECK(Tools().Bounds().TopLeft() == TPoint{120, 498});

    Choose("锁定位置");
    Drag(*Pin, {300, 300}, {400, 400});
    // A locked pin must not follow its tool window either.
    Drag(Tools(), Tools().ClientToScreen({300, 56}), {0, 0});
    ChooseTool(atPen);
    ClickControl(ControlNamed<TControl>(Tools(), "CaptureColor4"));
    MouseAt(*Pin, WM_LBUTTONDOWN, {220, 190});
    CheckRepaint(*Pin, [&] { MouseAt(*Pin, WM_MOUSEMOVE, {320, 290}); });
    MouseAt(*Pin, WM_LBUTTONUP, {320, 290});
    CHECK(Pin->Bounds().TopLeft() == TPoint{120, 90});
    // At 200 % the stroke runs from 50, 50 to 100, 100 in the image, and this is its middle.
    CHECK(Pin->Image().ColorAt({75, 75}) == Rgb(0x4CA8EB));

    // The same item again unlocks the position.
    Choose("锁定位置");
    Tools().Close(); // Which also goes back to the move tool.
    Drag(*Pin, {300, 300}, {310, 310});
    SetClipboardBitmap(TBitmap{40, 30});
    Choose("粘贴图像替换");
    // The zoom outlives the pasted picture: 40 by 30 at 200 %.
    CHECK(Pin->Bounds() == Box(130, 100, 80, 60));

    // Shares of 255, rounded: 229.5 gives 230 and 63.75 gives 64.
    for (const auto& [caption, wanted] : {std::pair{"90%", 230}, {"25%", 64}}) {
        Choose("不透明度", caption);
        BYTE alpha = 0;
        GetLayeredWindowAttributes(Pin->Handle(), nullptr, &alpha, nullptr);
        CHECK(alpha == wanted);
    }
}

TEST_CASE_FIXTURE(TPinned,
                  "below 100 % the picture stays the whole image reduced by area average, through every change")
{
    Pin = &ShowPinFromBitmap(KnownPicture(Selection), {100, 100}, nullptr);
    // As painted for WM_PRINTCLIENT, and as the window's own paints have left it.
    const auto shownIsReduced = [&](const std::string& after) {
        CAPTURE(after);
        const TBitmap wanted = ReduceBitmap(Pin->Image(), Pin->ClientRect().Size());
        CHECK(Difference(PictureOf(*Pin), wanted) == TRect{});
        // Lets the window paint its invalid part now; the copy below would otherwise read pixels
        // from before the change.
        UpdateWindow(Pin->Handle());
        TBitmap painted{wanted.Size()};
        HDC window = GetDC(Pin->Handle());
        BitBlt(painted.Dc(), 0, 0, painted.Width(), painted.Height(), window, 0, 0, SRCCOPY);
        ReleaseDC(Pin->Handle(), window);
        CHECK(Difference(painted, wanted) == TRect{});
    };
    // Works from the current bounds, as zooming may move the window. The points used stay inside
    // the smallest one, 75 by 50 at 25 %.
    const auto at = [&](int x, int y) { return Pin->Bounds().TopLeft() + TPoint{x, y}; };
    for (const std::string zoom : {"75%", "50%", "25%"}) {
        CAPTURE(zoom);
        Choose("缩放", zoom);
        shownIsReduced("zooming");
        ChooseTool(atPen);
        MouseAt(*Pin, WM_LBUTTONDOWN, at(10, 10));
        shownIsReduced("a press");
        for (const TPoint to : {at(40, 25), at(47, 31), at(20, 40)}) {
            // One window pixel averages several image pixels, so the invalid area must take in
            // those that the stroke touches only in part.
            CheckRepaint(*Pin, [&] { MouseAt(*Pin, WM_MOUSEMOVE, to); });
            shownIsReduced("a pen move");
        }
        MouseAt(*Pin, WM_LBUTTONUP, at(20, 40));
        shownIsReduced("the end of a stroke");
        ChooseTool(atMosaic);
        Drag(*Pin, at(5, 30), at(45, 45));
        shownIsReduced("a mosaic");
        ClickControl(*Tools().Controls()[9]);
        shownIsReduced("an undo");
        Choose("图像处理", "水平翻转");
        shownIsReduced("a mirror");
    }
}

TEST_CASE_FIXTURE(TPinned, "closing, even in the middle of a gesture, frees every window and bitmap")
{
    const auto editAndClose = [&] {
        TPinForm& pin = Edit();
        ChooseTool(atHighlighter);
        Drag(pin, {250, 200}, {300, 250});
        // Leaves a grip drag unfinished, so Escape has to end it and give back the capture.
        MouseAt(Overlay(), WM_LBUTTONDOWN, {197, 147});
        MouseAt(Overlay(), WM_MOUSEMOVE, {100, 100});
        PressKey(pin, VK_ESCAPE);
        CHECK_FALSE(GetCapture());
        // The forms may go a little after the key, so this waits for the list to empty.
        CHECK(WaitUntil([] { return Application().Forms().empty(); }));
    };
    // The first round creates what is made once and kept. Counting after it means that growth in
    // the second round is a leak.
    editAndClose();
    const int windows = CountWindows(), objects = CountGdiObjects();
    editAndClose();
    CHECK(CountWindows() == windows);
    CHECK(CountGdiObjects() == objects);
    // Escape discards the picture without storing it.
    CHECK(Stores.empty());
}
