/*
 * Turns a clock and a moment into a list of shapes and paints that list into a rectangle. Compose
 * builds a TClockPainter, whose constructor fixes the scale and adds the clip and, off the
 * desktop, the card; DrawTemplate then adds the template's shapes, later ones lying over earlier
 * ones. Positions are given in design units, and ToDevice converts them to pixels of a surface
 * Supersampling times larger. Text is measured in a device context that painters share, so
 * SelectFont has to run before TextWidth.
 */
#include "clocks/WidgetRenderer.h"

#include "clocks/TemplateDrawing.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "settings/ClockZoneTime.h"

#include <numbers>

namespace {

constexpr TColor LightCard = Rgb(0xEDF1F7);
constexpr TColor DarkText = Rgb(0x24354B);
constexpr double DegreesPerTurn = 360;

struct TCardColors {
    TColor Card, Text;
};

TCardColors ThemeColors(const TClockInstance& clock)
{
    if (clock.Theme == TClockTheme::Light)
        return {White, DarkText};
    if (clock.Theme == TClockTheme::Dark)
        return {Rgb(0x192535), Rgb(0xE5EFFF)};
    if (clock.Template == ClockTemplate::Tiles || clock.Template == ClockTemplate::Terminal)
        return {Rgb(0x172330), Rgb(0x8FFFC4)};
    if (clock.Template == ClockTemplate::Glow)
        return {Rgb(0x172330), Rgb(0x72E5FF)};
    return {LightCard, DarkText};
}

double CardHeightOf(int style, TClockPaintMode mode)
{
    return mode == TClockPaintMode::Preview ? ClockPreviewHeight(style) : ClockDesignSize(style).Height;
}

HDC MeasuringDc()
{
    // Created on first use and kept until the program ends, so a font that one painter selects is
    // still there for the next.
    static const TUniqueDc dc{CheckWin32(CreateCompatibleDC(nullptr))};
    return dc.get();
}

bool HasChinese(std::wstring_view text)
{
    // The units from here up also take in kana, Hangul and surrogates, so an emoji counts as
    // Chinese too.
    constexpr wchar_t FirstCjkUnit = 0x2E80;
    return std::ranges::any_of(text, [](wchar_t unit) { return unit >= FirstCjkUnit; });
}

} // namespace

TDesignPoint TDesignPoint::Towards(double turns, double distance) const
{
    // Turns run clockwise from straight up, with Y growing downwards. From (0, 0), 0.25 turns at a
    // distance of 10 lead to (10, 0), and 0.5 turns to (0, 10).
    const double angle = turns * 2 * std::numbers::pi;
    return {X + std::sin(angle) * distance, Y - std::cos(angle) * distance};
}

void TClockPainter::Render(TCanvas& canvas, const TRect& rect, const TClockInstance& clock, TUtcTime now,
                           TClockPaintMode mode, int dpi)
{
    if (rect.IsEmpty())
        return;
    // Painting on a larger surface and shrinking it into rect is what smooths the edges.
    TBitmap surface{rect.Width() * Supersampling, rect.Height() * Supersampling};
    PaintScene(Compose(rect.Size(), clock, now, mode, dpi), surface, TScenePass::Color);
    canvas.StretchDraw(rect, surface);
}

TClockScene TClockPainter::Compose(TSize size, const TClockInstance& clock, TUtcTime now, TClockPaintMode mode, int dpi)
{
    TClockPainter painter{size, clock, now, mode, dpi};
    DrawTemplate(painter);
    return std::move(painter.m_scene);
}

// On the desktop the scale follows the width: a design 200 wide shown at 300 gets 1.5. Elsewhere
// it follows the DPI, which is held at 1 or more because m_topOffset divides by the scale. That
// offset also needs m_cardHeight, so both must be declared before it. It centres the card: a
// height of 100 with a card of 80 gives 10, and a card taller than the space starts at 0.
TClockPainter::TClockPainter(TSize size, const TClockInstance& clock, TUtcTime now, TClockPaintMode mode, int dpi)
    : Instance(clock), Mode(mode), UtcNow(now), LocalNow(ZoneLocalTime(clock.Zone, now)),
      CardColor(IsDialFace(clock.Template) ? Rgb(0xE8EDF4) : ThemeColors(clock).Card),
      TextColor(mode == TClockPaintMode::Desktop ? White : ThemeColors(clock).Text), m_size(size),
      m_scale(mode == TClockPaintMode::Desktop ? 1.0 * size.Width / ClockDesignSize(clock.Template).Width
                                               : 1.0 * std::max(dpi, 1) / DesignDpi),
      m_cardHeight(CardHeightOf(clock.Template, mode)),
      m_topOffset(std::max((size.Height / m_scale - m_cardHeight) / 2, 0.0)), m_measuring(MeasuringDc())
{
    if (mode != TClockPaintMode::Desktop) {
        m_scene.Background = White;
        if (IsPreview())
            FillRoundRect(0, 0, DesignWidth(), size.Height / m_scale, Rgb(0xE6EBF3), 6);
        FillRoundRect(0, m_topOffset, DesignWidth(), m_cardHeight, CardColor, 5);
    }
    // Added after the card and before the template, so that the template's shapes are cut off at
    // the card's top and bottom.
    m_scene.Shapes.push_back(
        TClipShape{{0, ToDevice(m_topOffset), size.Width * Supersampling, ToDevice(m_topOffset + m_cardHeight)}});
}

TRect TClockPainter::ToDevice(TDesignPoint center, double radiusX, double radiusY) const
{
    return {ToDevice(center.X - radiusX), ToDevice(center.Y - radiusY), ToDevice(center.X + radiusX),
            ToDevice(center.Y + radiusY)};
}

std::string TClockPainter::FormatClockTime(TLocalTime moment, bool withSeconds) const
{
    const SYSTEMTIME time = ToSystemTime(moment);
    // The 12-hour form runs from 1 to 12: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12
    // + 1 = 1.
    std::string text = Format("{:02}:{:02}", Instance.Format24 ? time.wHour : (time.wHour + 11) % 12 + 1, time.wMinute);
    if (withSeconds)
        text += Format(":{:02}", time.wSecond);
    if (!Instance.Format24)
        text += time.wHour < 12 ? " am" : " pm";
    return text;
}

TFont TClockPainter::SelectFont(const TTextStyle& style, std::wstring_view text)
{
    std::string face{style.Face};
    if (face.empty())
        face = Mode == TClockPaintMode::Desktop ? std::string_view{Instance.Font} : DefaultClockFont;
    // The default font has its light and semibold weights as families of their own, so the weight
    // turns into a face name. Text with Chinese takes the interface font and loses these two
    // weights.
    if (face == DefaultClockFont) {
        if (HasChinese(text))
            face = InterfaceFontName;
        else if (style.Weight == FW_LIGHT)
            face = "Segoe UI Light";
        else if (style.Weight == FW_SEMIBOLD)
            face = "Segoe UI Semibold";
    }
    // Weights below bold are passed as normal, so a semibold face is not thickened again.
    TFont font{std::move(face), VisibleLength(style.Size), style.Weight >= FW_BOLD ? FW_BOLD : FW_NORMAL,
               ANTIALIASED_QUALITY};
    m_measuring.SetFont(font);
    return font;
}

// In the selected font.
double TClockPainter::TextWidth(std::wstring_view text, double spacing) const
{
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint32W(m_measuring.Dc(), text.data(), static_cast<int>(text.size()), &size);
    // Spacing lies between units and not after the last: 5 units with a spacing of 2 add 8.
    return ToDesign(size.cx) + (text.size() - 1) * spacing;
}

double TClockPainter::MeasureText(std::string_view text, const TTextStyle& style)
{
    const std::wstring wide = Widen(text);
    SelectFont(style, wide);
    return TextWidth(wide, style.Spacing);
}

double TClockPainter::TextHeightOf(const TTextStyle& style)
{
    SelectFont(style);
    return std::ceil(ToDesign(m_measuring.TextSize("Mg").Height));
}

TTextShape TClockPainter::LayOutText(std::string_view text, TDesignPoint at, const TTextStyle& style, TColor color)
{
    TTextShape shape{.Text = Widen(text), .Color = color};
    const std::wstring_view units = shape.Text;
    shape.Font = SelectFont(style, units);
    double x = at.X - TextWidth(units, style.Spacing) / 2;
    shape.TopLeft = ToDevice({x, at.Y});
    if (style.Spacing == 0)
        return shape;

    shape.Advances.resize(units.size());
    // A surrogate pair is one character: its advance goes to the first unit, and the second keeps
    // 0.
    for (size_t i = 0, length; i < units.size(); i += length) {
        length = IS_HIGH_SURROGATE(units[i]) ? 2 : 1;
        const double next = x + TextWidth(units.substr(i, length), style.Spacing) + style.Spacing;
        // The difference of two converted positions, not a converted width, so that rounding
        // errors do not add up along the text.
        shape.Advances[i] = ToDevice(next) - ToDevice(x);
        x = next;
    }
    return shape;
}

void TClockPainter::FillRoundRect(double x, double y, double width, double height, TColor color, double radius)
{
    const TRect bounds{ToDevice(x), ToDevice(y), ToDevice(x + width), ToDevice(y + height)};
    // The corner is passed as a diameter and cannot exceed either side: a radius of 5 on a bar of
    // 20 by 8 gives 8, not 10.
    m_scene.Shapes.push_back(TRoundRectShape{bounds, ToDevice(std::min({2 * radius, width, height})), color});
}

void TClockPainter::DrawCircle(TDesignPoint center, double radius, TFill fill, std::optional<TDesignPen> outline)
{
    m_scene.Shapes.push_back(
        TEllipseShape{ToDevice(center, radius, radius), fill,
                      outline ? TOutline{{outline->Color, VisibleLength(outline->Width)}} : NoOutline});
}

void TClockPainter::DrawLine(TDesignPoint from, TDesignPoint to, TDesignPen pen, TLineCap cap)
{
    m_scene.Shapes.push_back(TLineShape{ToDevice(from), ToDevice(to), {pen.Color, VisibleLength(pen.Width), cap}});
}

void TClockPainter::DrawTextCentered(std::string_view text, TDesignPoint at, const TTextStyle& style, TColor color)
{
    if (!text.empty())
        m_scene.Shapes.push_back(LayOutText(text, at, style, color));
}

void TClockPainter::DrawGlow(std::string_view text, TDesignPoint at, const TTextStyle& style, TColor color,
                             double radius)
{
    m_scene.Shapes.push_back(TGlowShape{LayOutText(text, at, style, White), VisibleLength(radius), color});
}

void TClockPainter::DrawCardImage(TDesignPoint topLeft)
{
    m_scene.Shapes.push_back(TCardImageShape{Box(ToDevice(topLeft), {ToDevice(24), ToDevice(29)})});
}

void TClockPainter::DrawTextBlock(std::string_view main, std::string_view above, std::string_view below,
                                  const TTextStyle& style, TColor color)
{
    const double middle = Center().X, height = TextHeightOf(style);
    // Each caption that is present counts as 1, so the main text and its captions are centred as
    // one block.
    double top = CenteredTop(height + CaptionHeight * (!above.empty() + !below.empty()));
    if (!above.empty()) {
        DrawTextCentered(above, {middle, top - 2}, CaptionStyle, TextColor);
        top += CaptionHeight;
    }
    DrawTextCentered(main, {middle, top + 1}, style, color);
    DrawTextCentered(below, {middle, top + height + 1}, CaptionStyle, TextColor);
}

void TClockPainter::DrawProgressRing(double fraction, std::string_view text, std::string_view caption)
{
    constexpr double Radius = 31.5, HoleRadius = 26.5;
    const double captionHeight = caption.empty() ? 0 : CaptionHeight;
    // The ring is 63 units high unless the card leaves less: with 60 left it is 60 high and still
    // 63 wide, an ellipse.
    const double height = std::min(m_cardHeight - captionHeight, 2 * Radius);
    const double top = CenteredTop(height + captionHeight);
    const TDesignPoint center{Center().X, top + height / 2};

    m_scene.Shapes.push_back(TEllipseShape{ToDevice(center, Radius, height / 2), Rgb(0xD8E1EF), NoOutline});
    fraction = std::min(fraction, 1.0);
    if (fraction > 0) {
        // About one step per degree: a fraction of 0.25 gives 90 steps, so 91 points on the edge
        // besides the centre.
        const int steps = std::max(static_cast<int>(std::ceil(fraction * DegreesPerTurn)), 2);
        TPolygonShape sector{{ToDevice(center)}, Instance.Accent};
        for (int i = 0; i <= steps; ++i) {
            // A vector of length 1 from the origin, stretched separately in X and Y to follow the
            // ellipse.
            const TDesignPoint unit = TDesignPoint{}.Towards(fraction * i / steps, 1);
            sector.Points.push_back(ToDevice({center.X + unit.X * Radius, center.Y + unit.Y * height / 2}));
        }
        m_scene.Shapes.push_back(std::move(sector));
    }
    // Covers the middle of the disc and the sector to leave a ring, so it has to come after them.
    DrawCircle(center, HoleRadius, LightCard);
    DrawTextCentered(text, {center.X, center.Y - 7}, {10, FW_SEMIBOLD}, DarkText);
    DrawTextCentered(caption, {center.X, top + height + 1}, CaptionStyle, TextColor);
}

void TClockPainter::DrawSmallAnalog(TDesignPoint center, double diameter, int hours, int minutes, double seconds)
{
    const double radius = diameter / 2;
    if (Mode != TClockPaintMode::Desktop)
        DrawCircle(center, radius - 2, CardColor);
    for (int mark = 0; mark < 12; ++mark) {
        const auto edge = [&](double degrees) {
            return ToDevice(center.Towards(mark / 12.0 + degrees / DegreesPerTurn, radius - 2));
        };
        m_scene.Shapes.push_back(TPolygonShape{{ToDevice(center), edge(0), edge(1)}, Rgb(0xA7B3C3)});
    }
    // Measured inwards from the edge, a pen 5 wide centred at 4.5 covers 2 to 7, and the accent
    // rim covers 0 to 2, so the two bands meet.
    DrawCircle(center, radius - 4.5, NoFill, TDesignPen{LightCard, 5});
    DrawCircle(center, radius - 1, NoFill, TDesignPen{Instance.Accent, 2});

    // The minutes move the hour hand on: 3:30 gives 3.5 / 12 of a turn, 105 degrees. Hours past 12
    // need no reduction, as 15 is one full turn beyond 3.
    DrawLine(center, center.Towards((hours + minutes / 60.0) / 12, diameter * 0.25), {TextColor, 2});
    DrawLine(center, center.Towards(minutes / 60.0, diameter * 0.36), {TextColor, 2});
    if (Instance.Seconds)
        DrawLine(center, center.Towards(seconds / 60, diameter * 0.4), {Instance.Accent, 1});
    DrawCircle(center, 2, Instance.Accent);
}
