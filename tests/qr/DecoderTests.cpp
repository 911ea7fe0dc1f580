/*
 * Follows a QR code from pixels to text, then checks links and the decoder library. Encoded
 * pictures are turned into bitmaps and handed to DecodeQRCodes as raw pixels with a size and a
 * byte stride; the texts found are joined with bars, so one comparison covers their number, order
 * and content. The payload and link cases need no picture and call their functions directly. The
 * last two cases look at the DLL itself, first the loaded one and then altered copies in a
 * temporary folder.
 */
#include "Codes.h"
#include "capture/QRDecoder.h"
#include "capture/QRLibrary.h"
#include "capture/QRText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <random>

using namespace std::string_view_literals;

namespace {

TQRCodeResults Decode(const TBitmap& picture)
{
    // The stride counts bytes: four for each pixel and no padding between rows.
    return DecodeQRCodes(picture.Pixels().data(), picture.Size(), picture.Width() * 4);
}

std::string TextsOf(const TQRCodeResults& results)
{
    std::vector<std::string> texts;
    for (const auto& result : results)
        texts.push_back(result.Text);
    return Join(texts, "|");
}

} // namespace

TEST_CASE("several codes in a screen full of text are read from top to bottom and left to right")
{
    TBitmap screen{1920, 1080};
    {
        TCanvas canvas{screen};
        canvas.FillRect(screen.Bounds(), Rgb(0xF0F0F0));
        canvas.FillRect(Box(0, 0, 260, 1080), Rgb(0x202B3B));
        canvas.SetFont({.Height = 16});
        for (int y = 0; y < 1080; y += 22) {
            for (int x = 270; x < 1920; x += 420)
                canvas.Text({x, y}, "回田口国 Quarterly report 2026, 会议记录与项目进度 0123", Black);
        }
        // The drawing order differs from the reading order, so the result must have been sorted.
        // The tops are 300, 700, 700 and 900; the two codes at 700 are told apart by their left
        // edges, 900 before 1500.
        canvas.Draw({1500, 700}, DecodeImage(BinaryCode()));
        canvas.Draw({900, 700}, DecodeImage(ChineseCode()));
        canvas.Draw({1700, 300}, DecodeImage(LinkCode()));
        canvas.Draw({400, 900}, DecodeImage(KanjiCode()));
    }
    const auto results = Decode(screen);
    REQUIRE(TextsOf(results) == Format("{}|{}|HEX: FF 00|日本", LinkText, ChineseText));
    // 25 modules of 4 pixels, inside a margin of 4 modules.
    const TRect drawn = Box(1716, 316, 100, 100), found = results[0].Bounds;
    // The union equals the found box only if that box covers the drawn one shrunk by 2, and the
    // intersection below only if it stays within the drawn one grown by 2. The left edge, drawn at
    // 1700 + 16 = 1716, may thus lie from 1714 to 1718.
    CHECK(found.Union(drawn.Inflated(-2)) == found);
    CHECK(found.Intersection(drawn.Inflated(2)) == found);
}

TEST_CASE("mirrored and inverted codes are read")
{
    TBitmap picture = DecodeImage(ChineseCode());
    // With a negative stride the decoder starts at the last row in memory and walks upwards. It
    // sees the picture upside down, which for a QR code is a mirror image.
    const auto bottomRow = picture.Pixels().last(picture.Width());
    CHECK(TextsOf(DecodeQRCodes(bottomRow.data(), picture.Size(), -picture.Width() * 4)) == ChineseText);
    for (TPixel& pixel : picture.Pixels())
        pixel = ~pixel;
    CHECK(TextsOf(Decode(picture)) == ChineseText);
}

TEST_CASE("noise holds no code")
{
    TBitmap picture{1920, 1080};
    // A fixed seed gives the same noise on each run.
    std::mt19937 random{1};
    for (const int grain : {1, 3}) {
        // With a grain of 3 the noise is 640 x 360 and is stretched to three times its width and
        // height, which makes coarser specks, closer to the modules of a code.
        TBitmap noise{picture.Width() / grain, picture.Height() / grain};
        std::ranges::generate(noise.Pixels(), random);
        TCanvas{picture}.StretchDraw(picture.Bounds(), noise);
        CHECK(Decode(picture).empty());
    }
}

TEST_CASE("unusable pictures are refused with their reason")
{
    const TPixel pixel = 0;
    CHECK_THROWS_WITH(DecodeQRCodes(&pixel, {0, 1}, 4), "没有可识别的图像。");
    CHECK_THROWS_WITH(DecodeQRCodes(&pixel, {16384, 2049}, 65536), "图像过大，请先裁剪到二维码附近再识别。");
    // 16384 x 2048 pixels pass the size check, as the complaint is now about the null buffer; one
    // row more was too large above.
    CHECK_THROWS_WITH(DecodeQRCodes(nullptr, {16384, 2048}, 65536), "图像像素缓冲区无效。");
    // Two pixels need 8 bytes, so a stride of 7 is too short in either direction. INT_MIN below
    // has no positive counterpart in an int, so its size can't be had by plain negation.
    CHECK_THROWS_WITH(DecodeQRCodes(&pixel, {2, 1}, -7), "图像像素缓冲区无效。");
    CHECK_THROWS_WITH(DecodeQRCodes(&pixel, {1, 1}, INT_MIN), "图像像素缓冲区无效。");
}

TEST_CASE("a payload is read in its character set, or shown as bytes")
{
    // Each case holds the declared character set, the raw bytes and the expected text. The same
    // bytes "caf\xE9" become café under 0 but hex under 26, where they are not valid. Under 25 the
    // bytes are read as big-endian pairs, so an odd length or half a surrogate pair turns the
    // whole payload into hex. The sv literal is needed because its last byte is zero, where a
    // plain literal would be cut short.
    const std::tuple<uint32_t, std::string_view, std::string_view> cases[]{
        {0, "", ""},
        {0, "a\tb\r\n", "a\tb\r\n"},
        {0, "\xD6\xD0\xCE\xC4", "中文"},
        {0, "caf\xE9", "café"},
        {0, "a\x1B", "HEX: 61 1B"},
        {7, "\xB4\xD0", "Да"},
        {26, "caf\xE9", "HEX: 63 61 66 E9"},
        {28, "\xA4\xA4", "中"},
        {12, "a", "HEX: 61"},
        {25, "\x4E\x2D\xD8\x3D\xDE\x00"sv, "中😀"},
        {25, "\x4E\x2D\x4E", "HEX: 4E 2D 4E"},
        {25, "\xD8\x3D", "HEX: D8 3D"},
        {25, "\xD8\x3D\x4E\x2D", "HEX: D8 3D 4E 2D"},
        {25, "\xDE\x01", "HEX: DE 01"},
    };
    for (const auto& [eci, bytes, text] : cases) {
        quirc_data data{.data_type = QUIRC_DATA_TYPE_BYTE, .payload_len = static_cast<int>(bytes.size()), .eci = eci};
        // The copy doesn't check the room in the payload array, so a new case has to fit into it.
        std::ranges::copy(bytes, data.payload);
        CHECK(QRPayloadToText(data) == std::string{text});
    }
}

TEST_CASE("only plain web addresses are links")
{
    // Blanks and line ends around the address are dropped, its letter case is kept, and an @ is
    // accepted once the host has ended.
    CHECK(LinkFromText(" HTTPS://Example.com/@me?a@b\r\n") == "HTTPS://Example.com/@me?a@b");
    CHECK(LinkFromText("http://例子.example#@") == "http://例子.example#@");
    // In the first text the host is evil.example, since what stands before the @ is only user
    // information.
    for (const auto* text : {"https://bank.example@evil.example/", "http://a/b c", "http://a/\tb", "https://",
                             "http:///path", "http://?q", "ftp://example.com", "file:///C:/a.exe", "example.com"})
        CHECK(LinkFromText(text) == "");
}

TEST_CASE("the library has its twelve exports at their ordinals")
{
    // GetModuleHandleW finds only modules that are already loaded, so this has to come first.
    LoadQRLibrary();
    HMODULE module = GetModuleHandleW(L"Pextral.dll");
    int ordinal = 1;
    // The names stand in the order of their ordinals, counted from 1. After the loop the ordinal
    // is 13, which must lead to nothing.
    for (const auto* name :
         {"vdl_qr_abi_version", "vdl_qr_code_size", "vdl_qr_data_size", "quirc_begin", "quirc_count", "quirc_decode",
          "quirc_destroy", "quirc_end", "quirc_extract", "quirc_flip", "quirc_new", "quirc_resize"})
        CHECK_MESSAGE((GetProcAddress(module, name) == GetProcAddress(module, MAKEINTRESOURCEA(ordinal++))), name);
    CHECK((GetProcAddress(module, MAKEINTRESOURCEA(ordinal)) == nullptr));
}

TEST_CASE("a missing, incomplete or mismatched library is refused until the right one is in place")
{
    const TTemporaryFolder folder;
    const auto library = ReadFileBytes(JoinPath(ProgramFolder(), "Pextral.dll"));
    const auto path = folder / "runtime\\qr\\Pextral.dll";
    CHECK_THROWS_WITH(BindQRLibrary(folder.Path()), "缺少离线二维码组件 Pextral.dll，请重新解压完整程序。");
    // The new name is as long as the old one, so nothing else in the file moves. A refused DLL
    // must also be unloaded again, since Windows doesn't let a loaded one be overwritten by the
    // next PutFile.
    PutFile(path, ReplaceAll(library, "quirc_flip", "quirc_flop"));
    CHECK_THROWS_WITH(BindQRLibrary(folder.Path()), "离线二维码组件不完整，请重新解压完整程序。");
    // "mov eax, 3956; ret" becomes "mov eax, 3957; ret".
    PutFile(path, ReplaceAll(library, "\xB8\x74\x0F\0\0\xC3"sv, "\xB8\x75\x0F\0\0\xC3"sv));
    CHECK_THROWS_WITH(BindQRLibrary(folder.Path()), "离线二维码组件版本不匹配，请重新解压完整程序。");
    PutFile(path, library);
    CHECK_NOTHROW(BindQRLibrary(folder.Path()));
    // The full path picks this copy and not another loaded module of the same file name. While it
    // is loaded, its file can't be deleted.
    FreeLibrary(GetModuleHandleW(Widen(path).c_str()));
}
