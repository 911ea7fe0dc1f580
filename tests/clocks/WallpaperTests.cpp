/*
 * Checks where a desktop wallpaper lands on a monitor and where its settings come from.
 * PlacePicture is tested by its numbers, and TDesktopWallpaperImage by drawing a picture of two
 * colours and reading single pixels, whose colour tells which part of the picture lies there. Load
 * is tested with an answer from the shell and, for an unknown monitor, with values in the
 * registry.
 */
#include "TestSupport.h"

#include "clocks/DesktopWallpaperImage.h"
#include "forms/ImageFiles.h"
#include "platform/Files.h"
#include "platform/Scope.h"
#include "platform/Screen.h"
#include "platform/Text.h"

namespace {

using enum TWallpaperPosition;

constexpr TColor Red = Rgb(0xFF0000), Blue = Rgb(0x0000FF), Green = Rgb(0x00FF00);

// Red on the left, blue on the right.
TBitmap TwoHalves(TSize size)
{
    TBitmap picture{size};
    TCanvas canvas{picture};
    canvas.FillRect(picture.Bounds(), Blue);
    canvas.FillRect(Box(0, 0, size.Width / 2, size.Height), Red);
    return picture;
}

void PutDesktopSetting(const wchar_t* name, DWORD type, std::wstring_view data)
{
    // The size includes the terminating null, so the view must come from a null-terminated string,
    // as the literals below do.
    REQUIRE(RegSetKeyValueW(HKEY_CURRENT_USER, LR"(Control Panel\Desktop)", name, type, data.data(),
                            (data.size() + 1) * sizeof(wchar_t)) == ERROR_SUCCESS);
}

} // namespace

TEST_CASE("a wallpaper is placed as the desktop places it")
{
    constexpr TRect Monitor = Box(100, 0, 1920, 1080);
    // Fit takes the smaller factor, 1920 / 1000, for a height of 960 and (1080 - 960) / 2 = 60
    // above. Fill takes 1080 / 500 for a width of 2160, and 240 / 2 hang over on each side: 100 -
    // 120 = -20.
    CHECK(PlacePicture({1000, 500}, Monitor, Fit) == Box(100, 60, 1920, 960));
    CHECK(PlacePicture({1000, 500}, Monitor, Fill) == Box(-20, 0, 2160, 1080));
    CHECK(PlacePicture({1000, 500}, Monitor, Center) == Box(560, 290, 1000, 500));
    CHECK(PlacePicture({1000, 500}, Monitor, Stretch) == Monitor);
    // A picture without width has no proportions to keep and takes the whole monitor.
    CHECK(PlacePicture({0, 500}, Monitor, Fit) == Monitor);
}

TEST_CASE("the second monitor continues the first one's tiles and span")
{
    constexpr TRect Second = Box(192, 0, 192, 108), Both = Box(0, 0, 384, 108);
    const auto drawn = [&](TSize picture, TWallpaperPosition position) {
        TBitmap result{Second.Size()};
        TCanvas canvas{result};
        TDesktopWallpaperImage{TwoHalves(picture), position, Green}.Draw(canvas, Second, Both);
        return result;
    };
    // Tiles count from the left of both monitors: column 192 + 63 = 255 is the last of the second
    // tile, and 256 starts the third.
    const auto tiles = drawn({128, 50}, Tile);
    CHECK(ColorAt(tiles, 63, 107) == Blue);
    CHECK(ColorAt(tiles, 64, 107) == Red);
    CHECK(ColorAt(drawn({768, 216}, Span), 5, 50) == Blue);
    // 100 by 50 grows to 192 by 96, which leaves (108 - 96) / 2 = 6 rows of background above.
    const auto fitted = drawn({100, 50}, Fit);
    CHECK(ColorAt(fitted, 5, 5) == Green);
    CHECK(ColorAt(fitted, 5, 6) == Red);
}

TEST_CASE("the shell names the wallpaper, and a file that is no picture leaves the colour")
{
    const TTemporaryFolder folder;
    const auto path = folder / "壁纸.jpg";
    const TScopeExit forget{[] { TryDeleteFile(R"(C:\wallpaper.json)"); }};
    WriteFileBytes(R"(C:\wallpaper.json)", DumpJson({{"path", path}, {"position", Fit}, {"color", Green}}));

    // PNG data under a jpg name: the picture must load by its content.
    SaveBitmapAsPng(TwoHalves({8, 4}), path);
    const auto wallpaper = TDesktopWallpaperImage::Load(Monitors().front().Bounds);
    CHECK(wallpaper.Position == Fit);
    CHECK(ColorAt(wallpaper.Picture, 7, 3) == Blue);

    WriteFileBytes(path, "no picture");
    const auto broken = TDesktopWallpaperImage::Load(Monitors().front().Bounds);
    CHECK(broken.Picture.IsEmpty());
    CHECK(broken.BackgroundColor == Green);
}

TEST_CASE("for a monitor that the shell does not know, the placement comes from the registry")
{
    struct TCase {
        DWORD Type;
        const wchar_t *Style, *Tiled;
        TWallpaperPosition Position;
    };
    for (const auto& row : {TCase{REG_SZ, L"6", L"0", Fit},
                            {REG_SZ, L"22", L"", Span},
                            {REG_SZ, L"2", L"1", Tile},
                            {REG_SZ, L"wide", L"0", Fill},
                            {REG_DWORD, L"6", L"1", Fill}}) {
        CAPTURE(Narrow(row.Style));
        PutDesktopSetting(L"WallpaperStyle", row.Type, row.Style);
        PutDesktopSetting(L"TileWallpaper", row.Type, row.Tiled);
        CHECK(TDesktopWallpaperImage::Load(Box(1, 2, 3, 4)).Position == row.Position);
    }
}
