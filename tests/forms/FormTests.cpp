/*
 * Exercises windows and controls: layout, DPI changes, closing, failing handlers, modality, input,
 * pictures and edit margins. Messages are sent straight to a control, or processed while WaitUntil
 * waits or ShowModal runs, which is when posted work takes effect. Handlers note what reached them
 * in local variables captured by reference, so those variables must outlive the form or timer.
 * Sizes that depend on the screen are derived from its current work area and not written as
 * constants.
 */
#include "Measures.h"
#include "TestSupport.h"

#include "forms/Buttons.h"
#include "forms/Clipboard.h"
#include "forms/Edits.h"
#include "forms/ImageFiles.h"
#include "forms/Timer.h"
#include "platform/Screen.h"

#include <imm.h>

#include <random>

using namespace std::string_literals;

namespace {

// The flag is held by reference and written by the destructor, so it must live longer than the
// form.
struct TWatchedForm : TForm {
    explicit TWatchedForm(bool& destroyed) : Destroyed(destroyed) { SetClientSize({200, 100}); }
    ~TWatchedForm() override { Destroyed = true; }

    bool& Destroyed;
};

} // namespace

TEST_CASE("layout is worked out from the design values at every DPI and size")
{
    TForm form{{.AutoScale = false}};
    form.SetClientSize({301, 201});
    auto& bar = form.Add<TPanel>(Box(0, 0, 301, 41));
    bar.SetAlign(TAlign::Bottom);
    auto& right = bar.Add<TLabel>(Box(251, 7, 41, 21), "");
    // Anchored to the right alone, the label keeps its width and its gap of 301 - 251 - 41 = 9 to
    // the edge.
    right.SetAnchors({.Left = false, .Right = true});
    auto& rest = form.Add<TPanel>({});
    rest.SetAlign(TAlign::Client, {10, 10, 10, 0});

    form.SetDpi(144);
    // At 144 DPI the factor is 1.5 and halves round up: 251 gives 376.5 and so 377, 7 gives 11, 41
    // gives 62, 21 gives 32.
    CHECK(right.Bounds() == Box(377, 11, 62, 32));
    CHECK(right.Font().Height == 18);
    // Back at 96 the bounds must match exactly. Scaling the rounded result of the previous step
    // would let errors pile up over these changes.
    for (const int dpi : {120, 168, 96})
        form.SetDpi(dpi);
    CHECK(right.Bounds() == Box(251, 7, 41, 21));

    form.SetPixelBounds(Box(0, 0, 401, 301));
    CHECK(right.Bounds() == Box(351, 7, 41, 21));
    // Right is 401 - 10, and bottom is 301 less the bar's 41, since the lower margin is 0.
    CHECK(rest.Bounds() == TRect{10, 10, 391, 260});
    // A hidden bar takes no room, so its 41 rows go to the client-aligned panel.
    bar.Hide();
    CHECK(rest.Bounds().Bottom == 301);
}

TEST_CASE("a form taller than its work area is shrunk into it, and its anchored controls follow")
{
    const TRect work = GetWorkAreaAtPoint({});
    TForm form{{.AutoScale = false}};
    form.SetClientSize({400, work.Height() + 100});
    auto& page = form.Add<TPanel>(Box(0, 0, 400, work.Height() + 60));
    page.SetAnchors({.Bottom = true});
    auto& footer = form.Add<TPanel>(Box(0, work.Height() + 60, 400, 40));
    // Without the top anchor the footer moves with the bottom edge, while the page, anchored at
    // both ends, stretches or shrinks.
    footer.SetAnchors({.Top = false, .Bottom = true});

    form.CenterOn(work);
    CHECK(form.Bounds() == Box(work.Left + (work.Width() - 400) / 2, work.Top, 400, work.Height()));
    // The form loses 100 in height, so the footer's top goes from work height + 60 to work height
    // - 40, and the page loses the same 100.
    CHECK(footer.Bounds() == Box(0, work.Height() - 40, 400, 40));
    CHECK(page.Bounds() == Box(0, 0, 400, work.Height() - 40));

    form.SetClientSize({400, 300}); // One that fits keeps its size.
    form.CenterOn(work);
    CHECK(form.Bounds() == CenteredIn(work, {400, 300}));
}

TEST_CASE("a form moved to a monitor of another DPI is shrunk to its work area where it stands")
{
    const TRect work = GetWorkAreaAtPoint({});
    TForm form;
    auto& footer = form.Add<TPanel>(Box(0, 260, 400, 40));
    footer.SetAnchors({.Top = false, .Bottom = true});
    form.SetClientSize({400, 300});
    // What Windows suggests for a window of the old size scaled up, dragged to 50, 20.
    for (const TRect suggested :
         {Box(work.Left + 50, work.Top + 20, 800, work.Height() + 200), Box(work.Left + 50, work.Top + 20, 800, 600)}) {
        // The DPI is toggled, so both passes are a real change whatever the form started with.
        const int dpi = form.Dpi() == 96 ? 192 : 96;
        RECT rect = suggested;
        form.Send(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
        // The size is limited to the work area but the corner stays where it was dragged, so the
        // form may reach past the edge.
        CHECK(form.Bounds() == Box(suggested.TopLeft(), FittedInto(suggested.Size(), work)));
        CHECK(footer.Bounds().Bottom == form.ClientRect().Bottom);
    }
}

TEST_CASE("a form that closes itself lives until its handler has ended, even through a nested message loop")
{
    bool destroyed = false;
    auto& form = Application().CreateForm<TWatchedForm>(destroyed);
    auto& button = form.Add<TButton>(Box(0, 0, 80, 30), "", [&] {
        form.Close();
        // The nested loop handles whatever Close has posted. Destroying the form here would pull
        // the button and this closure from under the running handler.
        Application().ProcessMessages();
        CHECK_FALSE(destroyed);
    });
    form.Show();
    button.Send(BM_CLICK);
    // The handler has returned by now, so the waiting loop may destroy the form. The references to
    // form and button are dangling afterwards.
    CHECK(WaitUntil([&] { return destroyed; }));
}

TEST_CASE("no message reaches a form while its members are being destroyed")
{
    struct TOwner : TForm {
        // A derived destructor runs before TForm's own, so OnActivate is still set when this
        // message is sent, and yet it must not be called.
        ~TOwner() override { Send(WM_ACTIVATE, WA_ACTIVE); }
    };
    auto form = std::make_unique<TOwner>();
    form->OnActivate = [] { FAIL_CHECK("the handler ran"); };
    form.reset();
}

TEST_CASE("a failing action is reported each time, a failing paint or timer once")
{
    TForm form;
    form.SetClientSize({100, 100});
    auto& button = form.Add<TButton>(Box(0, 0, 50, 30), "", [] { throw EUserError("click"); });
    button.Send(BM_CLICK);
    button.Send(BM_CLICK);
    // Taking the reports also empties the list, so the second part of the test starts from none.
    CHECK(TakeReportedExceptions() == std::vector{"click"s, "click"s});

    int paints = 0;
    form.OnPaint = [&](TCanvas&) { ++paints, throw EUserError("paint"); };
    // The tick invalidates the form before it throws, which keeps new paints coming, and each of
    // those fails as well.
    TTimer timer{10ms, [&] { form.Invalidate(), throw EUserError("tick"); }};
    timer.SetEnabled(true);
    form.Show();
    // More than three paints means at least four failures, of which one may be reported.
    REQUIRE(WaitUntil([&] { return paints > 3; }));
    auto reported = TakeReportedExceptions();
    // Whether the paint or the tick fails first depends on timing, so the order is removed before
    // comparing.
    std::ranges::sort(reported);
    CHECK(reported == std::vector{"paint"s, "tick"s});
}

TEST_CASE("a timer does not tick inside its own handler, which may destroy it")
{
    int ticks = 0;
    std::unique_ptr<TTimer> timer;
    timer = std::make_unique<TTimer>(10ms, [&] {
        ++ticks;
        // Messages are processed for 60 ms, long enough for several ticks of 10 ms if the timer
        // did not hold them back.
        WaitUntil([] { return false; }, 60ms);
        // This destroys the timer that is calling, so the handler must do nothing more after it.
        timer.reset();
    });
    timer->SetEnabled(true);
    REQUIRE(WaitUntil([&] { return !timer; }));
    CHECK(ticks == 1);
}

TEST_CASE("a modal form disables the others until it ends")
{
    TForm main, dialog{{.Border = TBorderStyle::Dialog, .Owner = &main}};
    main.SetClientSize({200, 100});
    dialog.SetClientSize({100, 50});
    main.Show();
    // ShowModal does not return until the dialog ends, so the checks are posted beforehand and run
    // inside its message loop.
    Application().Post([&] {
        CHECK_FALSE(IsWindowEnabled(main.Handle()));
        dialog.EndModal(TModalResult::Ok);
    });
    CHECK(dialog.ShowModal() == TModalResult::Ok);
    CHECK(IsWindowEnabled(main.Handle()));
    // The same dialog is shown a second time, and closing it without a result counts as Cancel.
    Application().Post([&] { dialog.Close(); });
    CHECK(dialog.ShowModal() == TModalResult::Cancel);
}

TEST_CASE("the form's preview can consume a key before the control and the default button")
{
    TForm form;
    std::string seen;
    auto& edit = form.Add<TEdit>(Box(0, 0, 80, 20), "");
    form.DefaultButton = &form.Add<TButton>(Box(0, 30, 80, 20), "", [&] { seen += "button "; });
    edit.OnKeyDown = [&](TKeyEvent&) { seen += "edit "; };
    // The form sees the key first and marks it as handled when Ctrl is held, which keeps it from
    // the edit and the button.
    form.OnKeyDown = [&](TKeyEvent& event) { seen += "form ", event.Handled = event.Shift.Ctrl; };
    form.KeyPreview = true;
    PressKey(edit, VK_RETURN);
    PressKey(edit, VK_RETURN, {.Ctrl = true});
    form.DefaultButton->SetEnabled(false);
    PressKey(edit, VK_RETURN);
    // The plain key gives "form edit button", the one with Ctrl just "form", and with the default
    // button disabled "form edit".
    CHECK(seen == "form edit button form form edit ");
}

TEST_CASE("windowless controls get the mouse, and a label lets it through")
{
    TForm form;
    form.SetClientSize({200, 100});
    std::string seen;
    form.OnClick = [&] { seen += "form "; };
    auto& label = form.Add<TLabel>(Box(0, 0, 50, 20), "");
    auto &first = form.Add<TSpeedButton>(Box(50, 0, 20, 20)), &second = form.Add<TSpeedButton>(Box(70, 0, 20, 20));
    // Buttons that share a group index release one another, so clicking the second lifts the
    // first.
    first.GroupIndex = second.GroupIndex = 1;
    first.SetDown(true);
    second.OnClick = [&] { seen += "second "; };

    ClickControl(label);
    SendMouse(second, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
    // The button is 20 high, so y = 50 lies below it. The press is abandoned and the group stays
    // as it was.
    SendMouse(second, WM_LBUTTONUP, {5, 50}); // Released elsewhere: no click.
    CHECK(first.Down());
    ClickControl(second);
    CHECK(seen == "form second ");
    CHECK_FALSE(first.Down());
}

TEST_CASE("a picture comes back upright and unchanged from a PNG and from the clipboard")
{
    TBitmap picture{3, 2};
    // The two rows differ, so a picture that came back upside down would fail the comparison.
    std::ranges::copy(std::array<TPixel, 6>{0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0, 0x80FFFFFF},
                      picture.Pixels().begin());
    SetClipboardBitmap(picture);
    for (const auto& copy : {DecodeImage(EncodePng(picture)), ClipboardBitmap().value()}) {
        CHECK(copy.Size() == picture.Size());
        CHECK(std::ranges::equal(copy.Pixels(), picture.Pixels(), {}, ToColor, ToColor));
    }
    // Twenty bytes end inside the PNG's first chunk, after the width, so decoding must report an
    // error and not return a partial picture.
    CHECK_THROWS_AS(DecodeImage(EncodePng(picture).substr(0, 20)), EUserError);
    SetClipboardText("文本");
    CHECK_FALSE(ClipboardBitmap());
}

TEST_CASE("only edits have an input method, so letter keys reach every other window")
{
    TForm form;
    // ImmGetContext returns null for a window that has no input context associated with it.
    const auto hasInputMethod = [](const TWinControl& control) {
        HIMC context = ImmGetContext(control.Handle());
        ImmReleaseContext(control.Handle(), context);
        return context != nullptr;
    };
    CHECK_FALSE(hasInputMethod(form));
    CHECK_FALSE(hasInputMethod(form.Add<TButton>({}, "")));
    CHECK(hasInputMethod(form.Add<TEdit>({}, "")));
    CHECK(hasInputMethod(form.Add<TMemo>({})));
}

TEST_CASE("the text of an edit keeps a margin of the DPI's size, also after a change of font")
{
    for (const int dpi : {96, 144, 192}) {
        CAPTURE(dpi);
        TForm form{{.AutoScale = false}};
        form.SetDpi(dpi);
        auto& bordered = form.Add<TEdit>(Box(0, 0, 200, 30), "", true);
        auto& inCard = form.Add<TEdit>(Box(0, 40, 200, 30), "");
        auto& spin = form.Add<TSpinEdit>(Box(0, 80, 200, 30), 1, 0, 9);
        auto& memo = form.Add<TMemo>(Box(0, 120, 200, 90));
        bordered.SetFontHeight(20);
        const auto margins = [](TEdit& edit) {
            // EM_GETMARGINS packs the left margin into the low word and the right one into the
            // high word.
            const auto both = static_cast<DWORD>(edit.Send(EM_GETMARGINS));
            return std::pair<int, int>{LOWORD(both), HIWORD(both)};
        };
        // At 96, 144 and 192 DPI the wide margin is 4, 6 and 8. The spin edit keeps 16, 24 and 32
        // free on the right for its arrows.
        const int wide = form.Scale(4), narrow = form.Scale(1), arrows = form.Scale(16);
        CHECK(margins(bordered) == std::pair{wide, wide});
        CHECK(margins(memo) == std::pair{wide, wide});
        CHECK(margins(inCard) == std::pair{narrow, narrow});
        CHECK(margins(spin) == std::pair{narrow, arrows});
    }
}

TEST_CASE("encoding and decoding a picture keeps none of its bytes")
{
    TBitmap noise{200, 200};
    // Random pixels hardly compress, so a leaked file or bitmap would be far larger than the
    // tolerance below.
    std::ranges::generate(noise.Pixels(), std::mt19937{1});
    // The first round lets one-time allocations happen before the heap is measured.
    DecodeImage(EncodePng(noise));
    const size_t before = HeapBytesInUse();
    DecodeImage(EncodePng(noise));
    CHECK(HeapBytesInUse() < before + 50'000); // The file has 120,000.
}
