/*
 * Opens the result window on prepared pictures, waits for the decoding to end and reads the
 * controls by name. It also checks that no form is left over, whether the window is closed early,
 * loses its owner or never opens.
 */
#include "Codes.h"
#include "capture/ScreenshotQRDialog.h"
#include "forms/Lists.h"

namespace {

TControl& Control(TForm& form, std::string_view name)
{
    return ControlNamed<TControl>(form, name);
}

} // namespace

TEST_CASE("the result window offers what the text allows")
{
    // Text made only of blanks counts as a code but can't be copied, and bytes shown as hex can be
    // copied but not opened.
    const struct {
        TBitmap Picture;
        std::string Status, Text;
        bool Copy, Open;
    } cases[]{
        {DecodeImage(LinkCode()), "识别到 1 个二维码", LinkText, true, true},
        {DecodeImage(BinaryCode()), "识别到 1 个二维码", "HEX: FF 00", true, false},
        {DecodeImage(BlankCode()), "识别到 1 个二维码", "   ", false, false},
        {TBitmap{1, 1}, "未识别到二维码", "请确认选区包含清晰、完整的二维码。", false, false},
    };
    for (const auto& expected : cases) {
        CAPTURE(expected.Text);
        TForm& form = ShowQRCodeResult(nullptr, expected.Picture);
        // The window appears before its result does, so the controls mean nothing until this
        // status has changed.
        REQUIRE(WaitUntil([&] { return Control(form, "QRCodeStatus").Text() != "正在识别…"; }));
        CHECK(Control(form, "QRCodeStatus").Text() == expected.Status);
        CHECK(Control(form, "QRCodeText").Text() == expected.Text);
        CHECK(Control(form, "QRCodeCopy").Enabled() == expected.Copy);
        CHECK(Control(form, "QRCodeOpenURL").Enabled() == expected.Open);
        CHECK_FALSE(Control(form, "QRCodeChoices").Visible());
    }
}

TEST_CASE("no result window stays behind")
{
    const TBitmap picture{1920, 1080};
    SUBCASE("closed while it is decoding")
    {
        ShowQRCodeResult(nullptr, picture).Close();
    }
    SUBCASE("its owner goes")
    {
        // The owner is destroyed at the end of this block, while the result window may still be
        // decoding.
        TForm owner;
        ShowQRCodeResult(&owner, picture);
    }
    SUBCASE("the picture is refused")
    {
        CHECK_THROWS_WITH(ShowQRCodeResult(nullptr, {}), "图片尺寸无效或过大。");
        CHECK_THROWS_WITH(ShowQRCodeResult(nullptr, {16385, 1}), "图片尺寸无效或过大。");
    }
    // This runs after each subcase, as doctest enters the test case anew for each one.
    CHECK(WaitUntil([] { return Application().Forms().empty(); }));
}
