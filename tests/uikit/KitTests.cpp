/*
 * Checks the kit's controls from outside, through window messages, painted pixels and handle
 * counts. The forms are real windows, mostly never shown, and the expected numbers fix sizes,
 * colours and scroll steps exactly. A change to a control's look or metrics therefore has to be
 * matched here.
 */
#include "Measures.h"
#include "TestSupport.h"
#include "gallery/GalleryForm.h"

#include "forms/ImageFiles.h"
#include "platform/Paths.h"
#include "platform/Screen.h"
#include "settings/AppPaths.h"
#include "settings/Hotkeys.h"
#include "uikit/V16Icons.h"
#include "uikit/V16Pages.h"
#include "uikit/V16ScrollBox.h"

namespace {

// The delta goes in the high word; a negative one scrolls down.
void TurnWheel(TWinControl& control, short delta)
{
    control.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, delta));
}

} // namespace

TEST_CASE("making, painting and destroying every control gives all handles back")
{
    const auto cycle = [] {
        const auto gallery = std::make_unique<TGalleryForm>();
        gallery->ShowNoActivate();
        // Paints at once, children and frame included; no message loop runs here before the form
        // is destroyed.
        RedrawWindow(gallery->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    };
    cycle(); // Fills the font and icon caches.
    const int objects = CountGdiObjects(), windows = CountWindows();
    // Over 20 rounds, a leak of one object per round shows as 20 extra.
    for (int i = 0; i < 20; ++i)
        cycle();
    CHECK(CountGdiObjects() == objects);
    CHECK(CountWindows() == windows);

    const TBitmap oneMore{1, 1}; // The measures can fail.
    const TForm another;
    CHECK(CountGdiObjects() > objects);
    CHECK(CountWindows() > windows);
}

// Each step keeps the states set before it, so the checks also fix which state wins: primary over
// the hovered cross, and disabled over primary.
TEST_CASE("a button's look follows its state")
{
    TForm form;
    auto& button = AddPageButton(form, "", 0, 0, 80, {});
    const auto fill = [&] { return ColorAt(PictureOf(button), 10, 15); };
    CHECK(fill() == White);
    button.SetGlyph(TButtonGlyph::Cross);
    SendMouse(button, WM_MOUSEMOVE, {5, 5});
    CHECK(fill() == Rgb(0xDE3739));
    button.SetPrimary(true);
    CHECK(fill() == Rgb(0x2864D8));
    button.Send(WM_MOUSELEAVE);
    CHECK(fill() == V16::Accent);
    button.SetEnabled(false);
    CHECK(fill() == Rgb(0xF5F8FA));
    // The corner pixel lies outside the button's shape and shows the form's colour.
    CHECK(ColorAt(PictureOf(button), 0, 0) == form.Color());
}

TEST_CASE("a number box reads only integers in its range")
{
    TForm form;
    auto& number = AddNumberCard(form, 8080, 1024, 65535, 0, 0, 100);
    // Spaces around the number are accepted, and so is the lower limit itself.
    number.SetText(" 1024 ");
    CHECK(number.ReadValue() == 1024);
    number.SetText(" 70000 ");
    CHECK_THROWS_WITH(number.ReadValue(), "数值范围为 1024 到 65535");
    number.SetText("abc");
    CHECK_THROWS_WITH(number.ReadValue(), "请输入整数");
}

TEST_CASE("a combo keeps its height for the DPI, and its open list scrolls by whole notches")
{
    TForm form{{.AutoScale = false}};
    form.SetClientSize({200, 100});
    auto& combo = form.Add<TV16Combo>(Box(0, 0, 150, 28), HotkeyChoices());
    form.SetDpi(144);
    // The height follows the DPI: 31 at 96 becomes 46.5 at 144, rounded to 47.
    CHECK(WindowRect(combo.Handle()).Height() == 47);
    combo.SetTargetDpi(96);
    CHECK(WindowRect(combo.Handle()).Height() == 31);

    form.Show();
    combo.Send(CB_SHOWDROPDOWN, TRUE);
    // Each turn is a third of a notch (40 of 120), so the list stays at 0 for two turns and moves
    // three rows on the third. The fourth only starts the next notch. The selection must not move
    // with the list.
    std::vector<LRESULT> tops;
    for (int turn = 0; turn < 4; ++turn) {
        TurnWheel(combo, -40);
        tops.push_back(combo.Send(CB_GETTOPINDEX));
    }
    CHECK(tops == std::vector<LRESULT>{0, 0, 3, 3});
    CHECK(combo.ItemIndex() == 0);
}

TEST_CASE("a combo's arrow grows with the DPI like the rest of it")
{
    for (const int dpi : {96, 144, 192}) {
        CAPTURE(dpi);
        TForm form{{.AutoScale = false}};
        form.SetDpi(dpi);
        auto& combo = form.Add<TV16Combo>(Box(0, 0, 150, V16::InputHeight), HotkeyChoices());
        const TBitmap picture = PictureOf(combo);
        // Right of the text, inside the frame, only the arrow differs from the white fill.
        TRect arrow;
        // Grows a bounding box around the pixels that aren't white.
        for (int y = combo.Scale(4); y < picture.Height() - combo.Scale(4); ++y) {
            for (int x = picture.Width() - combo.Scale(22); x < picture.Width() - combo.Scale(4); ++x) {
                if (ColorAt(picture, x, y) != White)
                    arrow = arrow.Union(Box(x, y, 1, 1));
            }
        }
        const int pen = combo.Scale(1);
        // At 96 DPI the arrow is 2 * 3 + 1 = 7 wide and 3 + 1 = 4 high. Rounding at other scales
        // may cost a pixel.
        CHECK(std::abs(arrow.Width() - (2 * combo.Scale(3) + pen)) <= 1);
        CHECK(std::abs(arrow.Height() - (combo.Scale(3) + pen)) <= 1);
    }
}

TEST_CASE("the scroll box adds notches up, carries fractions over and stays within its content")
{
    TForm form;
    auto& box = form.Add<TV16ScrollBox>(Box(0, 0, 200, 100));
    auto& content = box.Add<TPanel>(Box(0, 0, 150, 500));
    // 500 of content less 100 of view is 400; the box lets it scroll 16 further.
    CHECK(box.MaxPosition() == 416);
    TurnWheel(box, -WHEEL_DELTA);
    // A whole notch is worth 54 but glides there, so right after the first message the box is only
    // at 14. The second notch adds to the goal, not to the current position: 2 * 54 = 108, reached
    // while messages are handled.
    CHECK(box.Position() == 14);
    TurnWheel(box, -WHEEL_DELTA);
    CHECK(WaitUntil([&] { return box.Position() == 108; }));

    box.ScrollTo(0);
    TurnWheel(box, -30);
    // A quarter notch moves at once by 13.5, cut to 13; the kept half makes the second one end at
    // 27.
    CHECK(box.Position() == 13);
    TurnWheel(box, -30);
    CHECK(box.Position() == 27);
    CHECK(WindowRect(content.Handle()).Top == WindowRect(box.Handle()).Top - 27);

    // Content shorter than the view sends the box back to the top, and the client area has its
    // full width.
    content.SetBounds(Box(0, 0, 150, 50));
    CHECK(content.Bounds().Top == 0);
    CHECK(box.ClientRect().Width() == 200);
}

TEST_CASE("an icon comes from its picture only in a state's colour, and from strokes when the picture is damaged")
{
    const auto file = [](const char* name) { return JoinPath(GetAppRootDir(), "assets\\ui\\") + name; };
    TBitmap red{4, 4};
    TCanvas{red}.FillRect(red.Bounds(), Rgb(0xFF0000));
    PutFile(file("nav-3-normal.png"), EncodePng(red));
    PutFile(file("nav-3-selected.png"), "damaged");
    // Pictures already loaded would otherwise hide the new files.
    ClearIconCaches();
    const auto ringColor = [](TColor color) {
        TBitmap target{96, 96};
        TCanvas canvas{target};
        DrawV16Icon(canvas, target.Bounds(), TV16Icon::Record, color);
        return ColorAt(target, 48, 13);
    };
    // Only the quiet colour has a usable picture. The selected one is damaged and plain text has
    // none, so both are drawn in the colour asked for.
    CHECK(ringColor(V16::QuietText) == Rgb(0xFF0000));
    CHECK(ringColor(V16::SelectedText) == V16::SelectedText);
    CHECK(ringColor(V16::Text) == V16::Text);
    RemoveFolder(file(""));
    // Still red with the file gone, since the picture is cached.
    CHECK(ringColor(V16::QuietText) == Rgb(0xFF0000));
    // Keeps the red picture from reaching later tests.
    ClearIconCaches();
}
