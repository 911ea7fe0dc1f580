/*
 * Shows the pixel under the pointer enlarged, with its position and colour. PlaceInspectorPanel
 * finds a spot for the panel, Paint draws the crosshair and then the panel over it, and Region
 * describes the same area. Whatever Paint draws outside the panel must be in Region too, which is
 * why both use Crosshair. Design lengths are scaled for the DPI where they are used.
 */
#include "capture/ColourInspector.h"

#include "capture/CaptureLook.h"
#include "platform/Format.h"
#include "settings/ActionShortcuts.h"

namespace {

// Places inside the panel, at 96 dpi.
constexpr int MagnifiedRadius = 8, Magnification = 10;
constexpr TPoint LensCorner{12, 10}, PositionText{12, 184}, ColourText{32, 203}, Footer{12, 228};
constexpr TRect ColourSwatch = Box(12, 207, 13, 13);
constexpr int FooterInset = 8, FooterBottomInset = 3;

std::array<TRect, 2> Crosshair(TPoint point, const TRect& bounds)
{
    return {Box(bounds.Left, point.Y, bounds.Width(), 1), Box(point.X, bounds.Top, 1, bounds.Height())};
}

} // namespace

std::string FormatColourText(TColor colour, bool hex)
{
    // A COLORREF has red in its lowest byte, so the channels are taken out singly: 0x00BA7C47
    // gives "#477cba".
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    return hex ? Format("#{:02x}{:02x}{:02x}", red, green, blue) : Format("{}, {}, {}", red, green, blue);
}

std::string FormatScreenPoint(TPoint point, TPoint origin)
{
    // Image pixels start at 0, screen points at the origin: with an origin of -1920, column 100
    // reads -1820.
    return Format("({}, {})", point.X + origin.X, point.Y + origin.Y);
}

TRect PlaceInspectorPanel(TPoint point, const TRect& avoid, const TRect& workArea, int dpi)
{
    const int Gap = ScaleForDpi(12, dpi);
    constexpr int64_t OverlapWeight = 100000;
    // The panel may not be larger than the work area, or it could not be moved inside.
    const TSize size{std::min(ScaleForDpi(InspectorPanelSize.Width, dpi), workArea.Width()),
                     std::min(ScaleForDpi(InspectorPanelSize.Height, dpi), workArea.Height())};
    const auto placeAt = [&](TPoint corner) { return Box(corner, size).MovedInto(workArea); };
    const TPoint beside = point + TPoint{Gap, Gap};
    if (avoid.IsEmpty())
        return placeAt(beside);

    const TRect around = avoid.Inflated(Gap);
    const auto cost = [&](const TRect& place) {
        // A single pixel of overlap costs more than any usual distance, so a clear place wins even
        // when it is further off. The weight is 64 bits wide because 194 * 250 pixels of overlap
        // already make 4,850,000,000.
        return std::abs(point.X - place.Left) + std::abs(point.Y - place.Top) +
               OverlapWeight * place.Intersection(avoid).Area();
    };
    // Right, left, below, above: on equal cost the first one wins. The cost is taken after the
    // move into the work area, which may push a place back over the avoided rectangle.
    return std::ranges::min({placeAt({around.Right, beside.Y}), placeAt({around.Left - size.Width, beside.Y}),
                             placeAt({beside.X, around.Bottom}), placeAt({beside.X, around.Top - size.Height})},
                            {}, cost);
}

void TColourInspector::Paint(TCanvas& canvas, const TFrozenScreen& screen) const
{
    for (const TRect& line : Crosshair(Point, screen.Image.Bounds()))
        canvas.FillRect(line, Rgb(0xB9D9E9));

    const auto scaled = [this](int length) { return ScaleForDpi(length, Dpi); };
    const auto at = [&](TPoint design) { return TPoint{scaled(design.X), scaled(design.Y)}; };
    const int line = std::max(1, scaled(1)), magnification = scaled(Magnification);
    // At 96 dpi the lens shows 17 by 17 pixels at 10 each, 170 in all, and so ends at 182, just
    // above the position text at 184. Taking 80 off each side leaves the 10 by 10 square of the
    // middle pixel.
    const TRect lens =
        Box(at(LensCorner), {(2 * MagnifiedRadius + 1) * magnification, (2 * MagnifiedRadius + 1) * magnification});
    const TRect centrePixel = lens.Inflated(-MagnifiedRadius * magnification);

    TCanvas panel{canvas.Dc()};
    panel.Clip(Panel);
    panel.Rectangle(Panel, CaptureLook::Panel, TPen{Rgb(0x637780), line});
    // From here on places count from the panel's corner. The clip and the body use screen pixels
    // and so must come before.
    panel.MoveOrigin(Panel.TopLeft());
    panel.StretchDraw(lens, screen.Image.Crop(Box(Point, {1, 1}).Inflated(MagnifiedRadius)));
    // Black around white keeps the mark visible on light and dark pixels alike.
    panel.Rectangle(centrePixel.Inflated(line), NoFill, TPen{Black, line});
    panel.Rectangle(centrePixel, NoFill, TPen{White, line});

    const TColor colour = screen.Image.ColorAt(Point);
    panel.SetFont({.Height = scaled(PointsToPixels(10))});
    panel.Text(at(PositionText), FormatScreenPoint(Point, screen.Origin.TopLeft()), White);
    panel.FillRect(ScaleForDpi(ColourSwatch, Dpi), colour);
    panel.Text(at(ColourText), FormatColourText(colour, Hex), White);

    panel.SetFont({.Height = scaled(PointsToPixels(8))});
    // The right and bottom edges follow the real panel, which can be smaller than its design; text
    // that does not fit ends in an ellipsis.
    panel.Text({scaled(Footer.X), scaled(Footer.Y), Panel.Width() - scaled(FooterInset),
                Panel.Height() - scaled(FooterBottomInset)},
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
