#include "capture/ColourInspector.h"

#include "capture/CaptureLook.h"
#include "platform/Format.h"
#include "settings/ActionShortcuts.h"

namespace {

// Places inside the panel.
constexpr int MagnifiedRadius = 8, Magnification = 10;
constexpr int LensSide = (2 * MagnifiedRadius + 1) * Magnification;
constexpr TRect Lens = Box(12, 10, LensSide, LensSide);
constexpr TRect CentrePixel = Lens.Inflated(-MagnifiedRadius * Magnification);
constexpr TPoint PositionText{12, 184}, ColourText{32, 203}, Footer{12, 228};
constexpr TRect ColourSwatch = Box(12, 207, 13, 13);

std::array<TRect, 2> Crosshair(TPoint point, const TRect& bounds)
{
    return {Box(bounds.Left, point.Y, bounds.Width(), 1), Box(point.X, bounds.Top, 1, bounds.Height())};
}

} // namespace

std::string FormatColourText(TColor colour, bool hex)
{
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    return hex ? Format("#{:02x}{:02x}{:02x}", red, green, blue) : Format("{}, {}, {}", red, green, blue);
}

std::string FormatScreenPoint(TPoint point, TPoint origin)
{
    return Format("({}, {})", point.X + origin.X, point.Y + origin.Y);
}

TRect PlaceInspectorPanel(TPoint point, const TRect& avoid, const TRect& workArea, TSize size)
{
    constexpr int Gap = 12;
    constexpr int64_t OverlapWeight = 100000;
    size = {std::min(size.Width, workArea.Width()), std::min(size.Height, workArea.Height())};
    const auto placeAt = [&](TPoint corner) { return Box(corner, size).MovedInto(workArea); };
    const TPoint beside = point + TPoint{Gap, Gap};
    if (avoid.IsEmpty())
        return placeAt(beside);

    const TRect around = avoid.Inflated(Gap);
    const auto cost = [&](const TRect& place) {
        return std::abs(point.X - place.Left) + std::abs(point.Y - place.Top) +
               OverlapWeight * place.Intersection(avoid).Area();
    };
    return std::ranges::min({placeAt({around.Right, beside.Y}), placeAt({around.Left - size.Width, beside.Y}),
                             placeAt({beside.X, around.Bottom}), placeAt({beside.X, around.Top - size.Height})},
                            {}, cost);
}

void TColourInspector::Paint(TCanvas& canvas, const TFrozenScreen& screen) const
{
    for (const TRect& line : Crosshair(Point, screen.Image.Bounds()))
        canvas.FillRect(line, Rgb(0xB9D9E9));

    TCanvas panel{canvas.Dc()};
    panel.Clip(Panel);
    panel.Rectangle(Panel, CaptureLook::Panel, TPen{Rgb(0x637780)});
    panel.MoveOrigin(Panel.TopLeft());
    panel.StretchDraw(Lens, screen.Image.Crop(Box(Point, {1, 1}).Inflated(MagnifiedRadius)));
    panel.Rectangle(CentrePixel.Inflated(1), NoFill, TPen{Black});
    panel.Rectangle(CentrePixel, NoFill, TPen{White});

    const TColor colour = screen.Image.ColorAt(Point);
    panel.SetFont({.Height = PointsToPixels(10)});
    panel.Text(PositionText, FormatScreenPoint(Point, screen.Origin.TopLeft()), White);
    panel.FillRect(ColourSwatch, colour);
    panel.Text(ColourText, FormatColourText(colour, Hex), White);

    panel.SetFont({.Height = PointsToPixels(8)});
    panel.Text({Footer.X, Footer.Y, Panel.Width() - 8, Panel.Height() - 3},
               ActionShortcutText(eaColorCopy) + " 复制 · " + ActionShortcutText(eaColorFormat) + " 切换",
               Rgb(0xA0ACB9), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

TRegion TColourInspector::Region(const TRect& bounds) const
{
    TRegion region{Panel};
    for (const TRect& line : Crosshair(Point, bounds))
        region.Add(line);
    return region;
}
