/*
 * Checks the drawing of clocks at three depths: the shapes that TClockPainter composes, the pixels
 * it renders, and the alpha pictures that TAlphaWidgetRaster keeps for the desktop. Clock builds a
 * sample from fixed settings and Moment fixes the time, so texts, angles and colours can be
 * compared exactly. ShapesOf and TextsOf look into the composed scene without painting, while
 * Painted gives a bitmap. TSpanPainter, which fills circles and lines, is measured on its own by
 * counting pixels.
 */
#include "Measures.h"
#include "TestSupport.h"

#include "clocks/AlphaWidgetRaster.h"
#include "clocks/SpanPainter.h"
#include "platform/Text.h"

#include <numbers>
#include <set>

using enum TClockPaintMode;

namespace {

// A Wednesday, 15:00:09.250 in the clocks' zone.
constexpr TUtcTime Moment = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 7h + 9s + 250ms;

// The given settings replace members of the fixed ones. The default TClockConfig keeps out
// whatever settings another test has stored.
TClockInstance Clock(int style, const char* settings = "{}")
{
    TJson stored{{"zone", "China Standard Time"}, {"pay", 48'000}, {"currency", "¥"}, {"elapsed", 83'456}};
    stored.update(TJson::parse(settings));
    TClockInstance clock{style, TClockConfig{}};
    clock.LoadFromJson(stored);
    return clock;
}

template <class TShape>
std::vector<TShape> ShapesOf(const TClockInstance& clock, TClockPaintMode mode = Desktop, TUtcTime now = Moment)
{
    std::vector<TShape> shapes;
    for (const auto& shape : TClockPainter::Compose(ClockDesignSize(clock.Template), clock, now, mode, 96).Shapes) {
        // Copied, as the scene ends with the loop. The shapes keep their order in the scene, which
        // the tests rely on when they pick hands and texts by position.
        if (const auto* wanted = std::get_if<TShape>(&shape))
            shapes.push_back(*wanted);
    }
    return shapes;
}

std::string TextsOf(const TClockInstance& clock, TClockPaintMode mode, TUtcTime now)
{
    std::vector<std::string> texts;
    for (const auto& shape : ShapesOf<TTextShape>(clock, mode, now))
        texts.push_back(Narrow(shape.Text));
    return Join(texts, "|");
}

TBitmap Painted(const TClockInstance& clock, TSize size, TClockPaintMode mode, int dpi = 96)
{
    TBitmap picture{size};
    TCanvas canvas{picture};
    TClockPainter::Render(canvas, picture.Bounds(), clock, Moment, mode, dpi);
    return picture;
}

} // namespace

TEST_CASE("each template says what it should")
{
    // Texts are joined in scene order. At 15:00:09.250 there are 10,790.75 seconds left until
    // 18:00 and 18,009.25 of 28,800 are worked: 63%, or ¥300.15 of a day's ¥480. The stopwatch
    // shows the stored 83,456 ms, and 25 minutes less that leave 23:36, cut to whole seconds.
    // Seven in the morning UTC is still 23:00 of the day before in the Pacific zone. A city zone
    // without a Chinese name appears under its own.
    const struct {
        int Style;
        const char *Settings, *Texts;
        TClockPaintMode Mode = Desktop;
        std::chrono::hours Later{0};
    } cases[]{
        {0, "{}", "15:00:09"},
        {0, R"({"format24": false, "seconds": false})", "03:00 pm"},
        {0, R"({"format24": false})", "12:00:09 am", Desktop, 9h},
        {0, R"({"format24": false})", "12:00:09 pm", Desktop, -3h},
        {2, R"({"format24": false})", "03|00|09 pm"},
        {5, R"({"zone": "Pacific Standard Time"})", "23:00:09|3月3日周二"},
        {8, "{}", "距离下班|02:59:50.750"},
        {8, R"({"title": "回家"})", "回家|02:59:50", Card},
        {8, R"({"endLabel": ""})", "休息日", Preview, 72h},
        {8, R"({"seconds": false, "morning": 9999})", "距离下班|02:59:50"},
        {9, "{}", "63%|今日工作进度"},
        {10, "{}", "02:59:50"},
        {11, "{}", "今日收入|¥300.15"},
        {11, R"({"incomeLabel": "工钱"})", "工钱|¥300.15"},
        {12, "{}", "02:59:50|收入 ¥300.15"},
        {12, R"({"incomeLabel": ""})", "02:59:50|¥300.15"},
        {13, R"({"days": 159})", "3月8日周日|休息日|工作日 5 天 / 周", Desktop, 96h},
        {14, "{}", "00:01:23|秒表"},
        {16, "{}", "00:01:23.456"},
        {17, "{}", "00:23:36|倒计时"},
        {18, R"({"duration": 1000})", "00:00:00|专注时间"},
        {19, "{}", "00:23:36"},
        {20, R"({"cities": 4, "zone1": "India Standard Time"})", "北京|15:00|India Standard Time|12:30"},
        {21, "{}", "北京|15:00|伦敦|08:00|纽约|03:00", Desktop, 24h * 120}, // Summer time.
        {22, "{}", "北京|15:00|伦敦|07:00|纽约|02:00|东京|16:00"},
        {23, R"({"zone0": ""})", "本地时间|伦敦"},
        {24, "{}", ""},
        {26, "{}", "十二|一|二|三|四|五|六|七|八|九|十|十一"},
    };
    for (const auto& each : cases) {
        CAPTURE(each.Style);
        CHECK(TextsOf(Clock(each.Style, each.Settings), each.Mode, Moment + each.Later) == each.Texts);
    }
}

TEST_CASE("only the desktop uses the clock's font, and the default one gives way to Chinese")
{
    // In template 5 the first text is the time and the last the Chinese date, so the pair shows
    // both choices of font. A chosen font such as Arial is kept for the Chinese text as well.
    const auto faces = [](const TClockInstance& clock, TClockPaintMode mode) {
        const auto texts = ShapesOf<TTextShape>(clock, mode);
        return texts.front().Font.Name + "|" + texts.back().Font.Name;
    };
    CHECK(faces(Clock(5, R"({"font": "Arial"})"), Desktop) == "Arial|Arial");
    CHECK(faces(Clock(5, R"({"font": "Arial"})"), Card) == "Segoe UI|Microsoft YaHei UI");
    CHECK(faces(Clock(18), Desktop) == "Segoe UI Semibold|Microsoft YaHei UI");
    CHECK(faces(Clock(6), Desktop) == "Segoe UI Light|Segoe UI Light");
}

TEST_CASE("the card takes its colour from template and theme, and is centred at the target's scale")
{
    const std::tuple<int, const char*, uint32_t> cases[]{{0, "{}", 0xEDF1F7},
                                                         {2, "{}", 0x172330},
                                                         {2, R"({"theme": 1})", 0xFFFFFF},
                                                         {7, R"({"theme": 2})", 0x192535},
                                                         {24, R"({"theme": 2})", 0xE8EDF4}};
    for (const auto& [style, settings, card] : cases)
        CHECK(ColorAt(Painted(Clock(style, settings), {200, 200}, Preview), 3, 100) == Rgb(card));

    // 70 pixels at 96 dpi become 105 at 144, and (125 - 105) / 2 leaves 10 rows above. The card
    // thus fills rows 10 to 114. Around it the card mode paints white, the preview a colour of its
    // own.
    const TBitmap card = Painted(Clock(3), {200, 125}, Card, 144); // 105 pixels high, from row 10.
    CHECK(ColorAt(card, 100, 9) == White);
    CHECK(ColorAt(card, 100, 10) == Rgb(0x172330));
    CHECK(ColorAt(card, 100, 115) == White);
    CHECK(ColorAt(Painted(Clock(3), {200, 125}, Preview), 100, 9) == Rgb(0xE6EBF3));
}

TEST_CASE("rings fill clockwise from the top")
{
    // An accent of 255 is red, because the low byte of the number holds the red part.
    const TBitmap ring = Painted(Clock(4, R"({"accent": 255})"), {250, 300}, Desktop); // Nine seconds of sixty.
    const auto onRing = [&](double turns) {
        const TDesignPoint point = TDesignPoint{125, 150}.Towards(turns, 58);
        return ColorAt(ring, Round(point.X), Round(point.Y));
    };
    // Plain offsets, about 58 from the centre and 30 degrees past the top, to check the direction
    // without the help of Towards.
    CHECK(ColorAt(ring, 125 + 29, 150 - 50) == Rgb(0xFF0000));
    CHECK(onRing(0.13) == Rgb(0xFF0000));
    // The filled part ends near 9 / 60 = 0.15 turns, between this point and the one before. The
    // point at 0.97 would be filled if the ring ran the other way.
    CHECK(onRing(0.17) == Rgb(0xD8E1EF));
    CHECK(onRing(0.97) == Rgb(0xD8E1EF));
}

TEST_CASE("hands point at the time, in the colours chosen for them")
{
    const auto degrees = [](const TLineShape& hand) {
        const TPoint direction = hand.To - hand.From;
        // With y growing downwards, atan2(x, -y) counts clockwise from the top. The factor 45 /
        // atan(1) turns radians into degrees, and the remainder brings negative angles into 0 to
        // 359.
        return (Round(std::atan2(direction.X, -direction.Y) * 45 / std::atan(1)) + 360) % 360;
    };
    // At 15:30:09 the hour hand stands at 3.5 * 30 = 105 degrees and the second hand at 9 * 6 =
    // 54. The minute hand of template 25 moves on with the seconds, 30.15 * 6 = 181 rounded, where
    // that of template 1 stays at 180. Template 15 shows the elapsed 1:23.456 instead: one minute
    // is 6 degrees, and 23.456 * 6 gives 141.
    for (const auto& [style, hour, minute, second] :
         {std::tuple{1, 105, 180, 54}, {25, 105, 181, 54}, {15, 0, 6, 141}}) {
        const auto hands = ShapesOf<TLineShape>(Clock(style, R"({"ticks": false})"), Desktop, Moment + 30min);
        REQUIRE(hands.size() == 3);
        CHECK(std::abs(degrees(hands[0]) - hour) <= 1);
        CHECK(degrees(hands[1]) == minute);
        CHECK(degrees(hands[2]) == second);
    }

    // A hand colour is text, decimal or hexadecimal after a dollar sign, with red in the low byte:
    // $FF0000 is blue. Text that is no number gives the original hand colour, even under theme 2.
    const std::tuple<const char*, uint32_t, uint32_t> cases[]{
        {"{}", 0x493B30, 0xA64B3C},
        {R"({"theme": 2, "accent": 65280})", 0xE5EFFF, 0x00FF00},
        {R"({"hand": "255"})", 0xFF0000, 0xA64B3C},
        {R"({"hand": "$FF0000", "theme": 1})", 0x0000FF, 0xA64B3C},
        {R"({"hand": "12x", "theme": 2})", 0x493B30, 0xA64B3C},
    };
    for (const auto& [settings, hand, second] : cases) {
        const auto lines = ShapesOf<TLineShape>(Clock(26, settings));
        // Sixty ticks come first, then the hour, minute and second hands at 60, 61 and 62.
        REQUIRE(lines.size() == 63);
        CHECK(lines[60].Pen.Color == Rgb(hand));
        CHECK(lines[62].Pen.Color == Rgb(second));
    }
}

TEST_CASE("every desktop picture is premultiplied, with soft edges and nothing in its corner")
{
    for (int style = 0; style < ClockTemplate::Count; ++style) {
        CAPTURE(style);
        TAlphaWidgetRaster raster{ClockPixelSize(style, 150, 96)};
        REQUIRE(raster.Render(Clock(style), Moment));
        const auto pixels = raster.Picture().Pixels();
        std::set<int> alphas;
        for (const TPixel pixel : pixels)
            alphas.insert(pixel >> 24);
        CHECK(pixels.front() == 0);
        CHECK(alphas.size() > 8);
        CHECK(alphas.contains(255));
        // Premultiplied means that no colour part exceeds the alpha in the top byte.
        CHECK(std::ranges::all_of(pixels, [](TPixel pixel) {
            return std::max({pixel & 0xFF, pixel >> 8 & 0xFF, pixel >> 16 & 0xFF}) <= pixel >> 24;
        }));
    }
}

TEST_CASE("between frames clocks keep their pictures, and share the sixteen times larger surface they are painted on")
{
    constexpr int Clocks = 16, Dial = 24;
    const TSize size = ClockPixelSize(Dial, 200, 144);
    const size_t pictures = 2 * sizeof(TPixel) * size.Width * size.Height; // Colour and coverage.
    std::vector<TAlphaWidgetRaster> rasters;
    // Reserved before the first measurement, so that growth of the vector is not counted.
    rasters.reserve(Clocks);
    const size_t before = PrivateBytes();
    for (int clock = 0; clock < Clocks; ++clock)
        REQUIRE(rasters.emplace_back(size).Render(Clock(Dial), Moment));
    // In units of one clock's two pictures, 16 clocks with a shared surface need 16 + 8 = 24,
    // below the limit of 32. With a surface each they would need 16 * 9 = 144.
    CHECK(PrivateBytes() - before < 2 * Clocks * pictures); // Each surface would take 8 times the pictures.
}

TEST_CASE("the raster's shortcuts give the alpha of a whole mask pass, also in part of a larger clock's surface")
{
    std::optional<TAlphaWidgetRaster> larger; // Its surface is the one that all clocks share.
    for (const bool inPart : {false, true}) {
        if (inPart)
            larger.emplace(TSize{500, 200});
        for (int style = 0; style < ClockTemplate::Count; ++style) {
            CAPTURE(inPart);
            CAPTURE(style);
            const TSize size = ClockDesignSize(style);
            TAlphaWidgetRaster raster{size};
            // An earlier time is painted first, so that the second call has to update an existing
            // picture rather than start from nothing.
            raster.Render(Clock(style), Moment - 1000s);
            raster.Render(Clock(style), Moment);
            TBitmap surface{size.Width * Supersampling, size.Height * Supersampling};
            PaintScene(TClockPainter::Compose(size, Clock(style), Moment, Desktop, 96), surface, TScenePass::Mask);
            // The raster's alpha, in the top byte, must equal the low byte of a mask painted at
            // full supersampling and then reduced.
            CHECK(std::ranges::equal(raster.Picture().Pixels(), ReduceBitmap(surface, size).Pixels(),
                                     [](TPixel pixel, TPixel mask) { return pixel >> 24 == (mask & 0xFF); }));
        }
    }
}

TEST_CASE("circles and thick lines cover their true area, and keep to the clip")
{
    const auto area = [](const TRect& clip, auto draw) {
        TBitmap picture{200, 200};
        draw(TSpanPainter{picture, clip});
        // Counts the pixels that are exactly white and allows two percent for the steps along the
        // edges.
        return doctest::Approx(std::ranges::count(picture.Pixels(), ToPixel(White))).epsilon(0.02);
    };
    // Reaches beyond the bitmap on all sides, so the painter has to stop at the bitmap's own edge.
    const TRect all = Box(-50, -50, 300, 300);
    const double pi = std::numbers::pi;
    CHECK(area(all, [](auto p) { p.Ellipse({20, 50, 180, 150}, White, NoOutline); }) == pi * 80 * 50);
    // The pen lies half inside and half outside the radius of 50: pi * (55 * 55 - 45 * 45) = pi *
    // 1000.
    CHECK(area(all, [](auto p) { p.Ellipse({50, 50, 150, 150}, NoFill, TPen{White, 10}); }) == pi * 100 * 10);
    // The centre (0, 200) is a corner of the bitmap, which leaves a quarter of the circle.
    CHECK(area(all, [](auto p) { p.Ellipse({-80, 120, 80, 280}, White, NoOutline); }) == pi * 80 * 80 / 4);
    CHECK(area(all, [](auto p) { p.Line({30, 40}, {90, 120}, {White, 20, TLineCap::Flat}); }) == 100 * 20);
    // Without a flat cap the line ends in two half circles of radius 10, together pi * 100.
    CHECK(area(all, [](auto p) { p.Line({130, 40}, {30, 40}, {White, 20}); }) == 100 * 20 + pi * 100);
    CHECK(area({0, 60, 200, 90}, [](auto p) { p.Line({50, 0}, {50, 300}, {White, 3}); }) == 30 * 3);
}

TEST_CASE("a dark dial hides what is behind it as far as its opacity says; the outline dial does not")
{
    const auto over = [](int style, const char* settings, int opacity) {
        TAlphaWidgetRaster raster{{125, 112}};
        raster.Render(Clock(style, settings), Moment);
        TBitmap picture{125, 112};
        TCanvas canvas{picture};
        canvas.FillRect(picture.Bounds(), Rgb(0xFF0000));
        raster.Draw(canvas, picture.Bounds(), opacity);
        return ColorAt(picture, 45, 70);
    };
    // Opacity is limited to 0 to 100, so 150 covers the red completely and -5 leaves it untouched.
    CHECK(over(24, "{}", 150) == Rgb(0x15212B));
    CHECK(over(24, "{}", -5) == Rgb(0xFF0000));
    CHECK(std::abs(GetRValue(over(24, "{}", 50)) - (0xFF + 0x15) / 2) <= 1);
    CHECK(over(33, "{}", 100) == Rgb(0xFF0000));
    CHECK(over(33, R"({"theme": 1})", 100) == White);
}

TEST_CASE("a raster paints again exactly when the picture changes, the glow included")
{
    const TClockInstance clock = Clock(ClockTemplate::Glow);
    TAlphaWidgetRaster raster{{125, 70}};
    const auto halo = [&] { // What lies above the digits.
        // Row 24 of a picture 125 pixels wide. It is copied, because the next Render changes the
        // pixels behind the view.
        const auto row = raster.Picture().Pixels().subspan(125 * 24, 125);
        return std::vector(row.begin(), row.end());
    };
    CHECK(raster.Render(clock, Moment));
    const auto first = halo();
    CHECK((first[30] >> 24) > 0);
    CHECK((first[30] >> 16 & 0xFF) == 0); // Blue, without the digits' white.
    // 9.250 + 0.7 is still within second 9, so the digits stay the same and nothing is painted.
    CHECK_FALSE(raster.Render(clock, Moment + 700ms));
    CHECK(raster.Render(clock, Moment + 2s));
    CHECK(halo() != first);
    // An unknown zone throws, and the raster must still be usable: the next call paints second 9
    // just as it was at first.
    CHECK_THROWS(raster.Render(Clock(0, R"({"zone": "Nowhere"})"), Moment));
    CHECK(raster.Render(clock, Moment));
    CHECK(halo() == first);
}
