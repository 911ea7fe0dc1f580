/*
 * Rebuilds the desktop background of one monitor as a picture, a placement and a colour. Load asks
 * the shell first and turns to the user's settings when that yields no path; the picture is then
 * flattened onto the colour. Draw paints into a canvas whose origin is the monitor's top left
 * corner, so screen coordinates are shifted by that corner first.
 */
#include "clocks/DesktopWallpaperImage.h"

#include "forms/ImageFiles.h"
#include "platform/Com.h"
#include "platform/Text.h"

#include <shobjidl.h>

namespace {

using enum TWallpaperPosition;

struct TRegistryStyle {
    int Number;
    TWallpaperPosition Position;
};
constexpr int FillStyle = 10;
constexpr TRegistryStyle RegistryStyles[] = {{0, Center}, {2, Stretch}, {6, Fit}, {FillStyle, Fill}, {22, Span}};

// Empty unless the shell's monitor of that index has these bounds and a picture.
std::string PathOfMonitor(IDesktopWallpaper& shell, UINT index, const TRect& bounds)
{
    LPWSTR text = nullptr;
    if (FAILED(shell.GetMonitorDevicePathAt(index, &text)))
        return {};
    // Takes over the string and leaves text null, so that the second string fetched into it gets
    // an owner of its own and neither is freed twice.
    const TTaskMemory<wchar_t> id{std::exchange(text, nullptr)};
    RECT rect{};
    // The monitor is recognised by its exact bounds, as the caller knows no device path.
    if (FAILED(shell.GetMonitorRECT(id.get(), &rect)) || TRect::From(rect) != bounds ||
        FAILED(shell.GetWallpaper(id.get(), &text)))
        return {};
    const TTaskMemory<wchar_t> path{text};
    return path ? Narrow(path.get()) : std::string{};
}

// Sets the placement and the colour, and gives the path of the picture or an empty one.
std::string AskShell(const TRect& bounds, TDesktopWallpaperImage& wallpaper)
{
    ComPtr<IDesktopWallpaper> shell; // Explorer serves it, from its own process.
    if (FAILED(CoCreateInstance(__uuidof(DesktopWallpaper), nullptr, CLSCTX_ALL, IID_PPV_ARGS(&shell))))
        return {};
    // Colour and placement are stored before the search for a path, so they hold even when no
    // monitor matches.
    if (COLORREF color; SUCCEEDED(shell->GetBackgroundColor(&color)))
        wallpaper.BackgroundColor = color;
    if (DESKTOP_WALLPAPER_POSITION position; SUCCEEDED(shell->GetPosition(&position)))
        wallpaper.Position = static_cast<TWallpaperPosition>(position);
    UINT count = 0;
    if (FAILED(shell->GetMonitorDevicePathCount(&count)))
        return {};
    std::string path;
    for (UINT i = 0; i < count && path.empty(); ++i)
        path = PathOfMonitor(*shell.Get(), i, bounds);
    return path;
}

// A value that is not a text counts as missing.
std::optional<std::string> DesktopSetting(const wchar_t* name)
{
    wchar_t text[MAX_PATH];
    DWORD size = sizeof text;
    // The size is in bytes, and RegGetValueW ends the text with a null. A text too long for the
    // buffer fails and so counts as missing too.
    if (RegGetValueW(HKEY_CURRENT_USER, LR"(Control Panel\Desktop)", name, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return Narrow(text);
}

std::string AskUserSettings(TDesktopWallpaperImage& wallpaper)
{
    if (const auto text = DesktopSetting(L"WallpaperStyle")) {
        // Text that is no number counts as 10, which is Fill. A number outside the table, such as
        // 7, leaves the placement as it was.
        const auto style =
            std::ranges::find(RegistryStyles, ParseInt(*text).value_or(FillStyle), &TRegistryStyle::Number);
        if (style != std::end(RegistryStyles))
            wallpaper.Position = style->Position;
    }
    // Comes after the style, so tiling wins over whatever placement the style gave.
    if (DesktopSetting(L"TileWallpaper") == "1")
        wallpaper.Position = Tile;

    constexpr UINT LongestPath = 32768;
    std::wstring path(LongestPath, L'\0');
    // The buffer is far longer than the path; c_str() ends the text at the first null.
    return SystemParametersInfoW(SPI_GETDESKWALLPAPER, LongestPath, path.data(), 0) ? Narrow(path.c_str()) : "";
}

// Opaque: the background shows through the picture's transparent parts.
TBitmap LoadPicture(const std::string& path, TColor background)
{
    try {
        TBitmap decoded = LoadImageFile(path);
        // Blend needs colours already multiplied by their alpha.
        Premultiply(decoded);
        TBitmap picture{decoded.Size()};
        TCanvas canvas{picture};
        canvas.FillRect(picture.Bounds(), background);
        canvas.Blend({}, decoded);
        return picture;
    } catch (const std::exception&) {
        return {}; // The desktop, too, then shows only its colour.
    }
}

} // namespace

TDesktopWallpaperImage TDesktopWallpaperImage::Load(const TRect& monitorBounds)
{
    TDesktopWallpaperImage wallpaper;
    auto path = AskShell(monitorBounds, wallpaper);
    if (path.empty())
        path = AskUserSettings(wallpaper);
    if (!path.empty())
        wallpaper.Picture = LoadPicture(path, wallpaper.BackgroundColor);
    return wallpaper;
}

void TDesktopWallpaperImage::Draw(TCanvas& canvas, const TRect& monitorBounds, const TRect& virtualBounds) const
{
    canvas.FillRect(Box({}, monitorBounds.Size()), BackgroundColor);
    if (Picture.IsEmpty())
        return;
    if (Position == Tile) {
        // Tiles count from the corner of the whole virtual screen, so the pattern runs on across
        // monitors. With that corner 1920 to the left and a picture 500 wide, -1920 % 500 is -420:
        // the first tile starts left of the monitor and no gap remains at its edge.
        const TPoint origin = virtualBounds.TopLeft() - monitorBounds.TopLeft();
        for (int y = origin.Y % Picture.Height(); y < monitorBounds.Height(); y += Picture.Height()) {
            for (int x = origin.X % Picture.Width(); x < monitorBounds.Width(); x += Picture.Width())
                canvas.Draw({x, y}, Picture);
        }
        return;
    }
    const TRect place = PlacePicture(Picture.Size(), Position == Span ? virtualBounds : monitorBounds, Position)
                            .Offset(-monitorBounds.TopLeft());
    // Unlike TCanvas::StretchDraw this smooths an enlarged picture, and works only on the part that shows.
    SetStretchBltMode(canvas.Dc(), HALFTONE);
    // Windows asks for the brush origin to be set again after switching to HALFTONE, or brushes
    // may be misaligned.
    SetBrushOrgEx(canvas.Dc(), 0, 0, nullptr);
    StretchBlt(canvas.Dc(), place.Left, place.Top, place.Width(), place.Height(), Picture.Dc(), 0, 0, Picture.Width(),
               Picture.Height(), SRCCOPY);
}

TRect PlacePicture(TSize picture, const TRect& target, TWallpaperPosition position)
{
    // An empty picture returns here as well, before the divisions by its size.
    if (picture.Width <= 0 || picture.Height <= 0 || position == Stretch)
        return target;
    // For a 1000 x 500 picture on 1920 x 1080 the factors are 1.92 and 2.16. Fit takes the smaller
    // and gives 1920 x 960 with bands above and below; Fill takes the larger and gives 2160 x
    // 1080, cut off at the sides. The other placements keep the factor 1.
    const double across = double(target.Width()) / picture.Width, down = double(target.Height()) / picture.Height;
    double factor = 1;
    if (position == Fit)
        factor = std::min(across, down);
    else if (position == Fill || position == Span)
        factor = std::max(across, down);
    return CenteredIn(target, {Round(picture.Width * factor), Round(picture.Height * factor)});
}
