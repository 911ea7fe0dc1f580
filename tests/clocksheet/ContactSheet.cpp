// Paints every template in every mode and theme, and leaves the sheets in build/pictures/ for a person to look at.
#include "TestSupport.h"

#include "clocks/AlphaWidgetRaster.h"
#include "forms/ImageFiles.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <set>

namespace {

constexpr int Columns = 12, Margin = 8;
constexpr std::array Themes{TClockTheme::Original, TClockTheme::Light, TClockTheme::Dark};
// This is 10:08:37 in the zone of the sample clocks. A fixed time keeps the sheets comparable from
// run to run.
constexpr TUtcTime Moment = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 2h + 8min + 37s + 250ms;

TClockInstance SampleClock(int style, TClockTheme theme)
{
    // The explicit configuration keeps the user's settings out of the pictures.
    TClockInstance clock{style, TClockConfig{.Schedule{.DailyPayCents = 50'000}, .Currency = "¥"}};
    clock.Theme = theme;
    clock.Zone = "China Standard Time";
    clock.Elapsed = 8 * 60'000 + 21'456;
    return clock;
}

void PaintCell(TCanvas& canvas, const TRect& cell, const TClockInstance& clock, TClockPaintMode mode)
{
    if (mode != TClockPaintMode::Desktop)
        return TClockPainter::Render(canvas, cell, clock, Moment, mode, DesignDpi);
    // The desktop mode goes through the raster, as its picture has alpha and must be blended over
    // the sheet's background.
    TAlphaWidgetRaster raster{cell.Size()};
    raster.Render(clock, Moment);
    raster.Draw(canvas, cell, 100);
}

} // namespace

TEST_CASE("each template has a picture of its own, in each mode and theme")
{
    struct TSheet {
        const char* Name;
        TClockPaintMode Mode;
        TSize Cell;
    };
    for (const auto& [name, mode, size] :
         {TSheet{"card", TClockPaintMode::Card, {140, 112}}, TSheet{"preview", TClockPaintMode::Preview, {180, 166}},
          TSheet{"desktop", TClockPaintMode::Desktop, {150, 134}}}) {
        CAPTURE(std::string{name});
        const TSize pitch{size.Width + Margin, size.Height + Margin};
        // With 36 templates, 3 * 36 / 12 makes nine rows. The multiplication comes first, so the
        // division leaves no remainder.
        TBitmap sheet{pitch.Width * Columns, pitch.Height * int(Themes.size()) * ClockTemplate::Count / Columns};
        TCanvas canvas{sheet};
        canvas.FillRect(sheet.Bounds(), Rgb(0x6A8BAA));
        // The index runs on across the themes, which gives each theme three rows of its own.
        for (int index = 0; const auto theme : Themes) {
            // Begun anew for each theme, so pictures are compared within one theme and mode only.
            std::set<std::vector<TPixel>> pictures;
            for (int style = 0; style < ClockTemplate::Count; ++style, ++index) {
                // In the card sheet, index 14 is column 2 of row 1, at (296, 120); half the margin
                // on each side puts the picture at (300, 124).
                const TRect cell =
                    CenteredIn(Box({index % Columns * pitch.Width, index / Columns * pitch.Height}, pitch), size);
                PaintCell(canvas, cell, SampleClock(style, theme), mode);
                const TBitmap picture = sheet.Crop(cell);
                const auto pixels = picture.Pixels();
                CAPTURE(style);
                // A cell left blank would have a single colour.
                CHECK(std::set(pixels.begin(), pixels.end()).size() > 10);
                const bool isNew = pictures.emplace(pixels.begin(), pixels.end()).second;
                // A theme replaces the colours that tell some dial faces apart.
                CHECK((isNew || (IsDialFace(style) && theme != TClockTheme::Original)));
            }
        }
        const std::string folder = FullPath(PICTURES_FOLDER);
        ForceFolders(folder);
        // A failed CHECK does not end the test, so the sheet is saved even when a picture is found
        // wanting.
        SaveBitmapAsPng(sheet, JoinPath(folder, Format("clock-sheet-{}.png", name)));
    }
}
