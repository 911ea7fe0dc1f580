/*
 * Paints a countdown card in bands from top to bottom: header, body, income, progress and footer.
 * The band heights are used twice, by GetCardSize to add up the card and by Paint to step down it,
 * so both must change together. Sizes follow from the configuration alone, so titles and labels
 * that are too long are cut rather than widening the card. A TCardPainter serves a single call and
 * refers to the caller's canvas, configuration and state.
 */
#include "clocks/CardPainter.h"

#include "platform/Format.h"
#include "platform/Text.h"

#include <numbers>

namespace {

constexpr TColor Background = Rgb(0x111B25);
constexpr TColor Outline = Rgb(0x2D4050);
constexpr TColor MainText = Rgb(0xF5FAFF);
constexpr TColor SecondaryText = Rgb(0xA3B5C4);
constexpr TColor Accent = Rgb(0x9CE8C4);
constexpr TColor BadgeFill = Rgb(0x203D38);
constexpr TColor IncomeFill = Rgb(0x1C2831);
constexpr TColor Track = Rgb(0x293A47);
constexpr TColor DialFace = Rgb(0x17212D);

constexpr int Margin = 24;
constexpr int IncomeRowHeight = 50;
constexpr int ProgressRowHeight = 26;
// Counts only towards the card's height: PaintFooter measures upwards from the bottom edge.
constexpr int FooterHeight = 42;
constexpr int TallDialHeight = 176;

TFont LabelFont(int points, int weight = FW_NORMAL)
{
    return {InterfaceFontName, PointsToPixels(points), weight};
}

// A fixed-width face, so the width of the time depends only on its number of characters.
TFont DigitFont(int points, int weight = FW_BOLD)
{
    return {"Consolas", PointsToPixels(points), weight};
}

bool HasTitle(const TClockConfig& config)
{
    return config.ShowTitle && !config.Title.empty();
}

// The wide layout shows its income in a box beside the body, which adds no height.
bool HasIncomeRow(const TClockConfig& config)
{
    return config.ShowIncome && config.LayoutStyle != TCardLayout::Wide;
}

// With a title and a heading this is 48 + 22 = 70, with neither 24.
int HeaderHeight(const TClockConfig& config)
{
    return (HasTitle(config) ? 48 : 24) + (config.Heading.empty() ? 0 : 22);
}

// In the remaining layout the dial and the digits stand side by side and need more width; one
// alone gets a narrower card, and with neither the body has no height.
TSize BodySize(const TClockConfig& config)
{
    const bool dial = config.ShowAnalog, digits = config.ShowDigital;
    if (config.LayoutStyle == TCardLayout::Wide)
        return {dial ? 510 : 420, 68};
    if (config.LayoutStyle == TCardLayout::Tall)
        return {280, (dial ? TallDialHeight : 0) + (digits ? 54 : 0)};
    return dial && digits ? TSize{440, 104} : TSize{360, dial ? 160 : digits ? 66 : 0};
}

class TCardPainter {
public:
    TCardPainter(TCanvas& canvas, const TClockConfig& config, const TCountdownState& state, TLocalTime time)
        : m_canvas(canvas), m_config(config), m_state(state), m_time(ToSystemTime(time)),
          m_width(GetCardSize(config).Width), m_height(GetCardSize(config).Height)
    {}

    void Paint()
    {
        // Colours the corners as well, which the rounded rectangle leaves out.
        m_canvas.FillRect({0, 0, m_width, m_height}, Background);
        m_canvas.RoundRect({0, 0, m_width, m_height}, 28, Background, TPen{Outline});
        PaintHeader();
        const int header = HeaderHeight(m_config);
        PaintBody(header);
        int top = header + BodySize(m_config).Height;
        if (HasIncomeRow(m_config)) {
            PaintIncomeRow(top);
            top += IncomeRowHeight;
        } else if (m_config.ShowIncome) {
            // Gets the top of the body rather than its bottom, and does not move the next band
            // down.
            PaintIncomeBox(header);
        }
        if (m_config.ShowProgress)
            PaintProgress(top);
        PaintFooter();
    }

private:
    // Without the characters at its end that do not fit.
    std::string_view Fitted(std::string_view text, const TFont& font, int maxWidth)
    {
        // Measures again after each cut. When not even one character fits, the result is empty.
        while (!text.empty() && Width(text, font) > maxWidth)
            text = WithoutLastCharacter(text);
        return text;
    }

    // Leaves the font selected in the canvas. Text sets no font itself and relies on this call,
    // made through Fitted, even when there is no limit to the width.
    int Width(std::string_view text, const TFont& font)
    {
        m_canvas.SetFont(font);
        return m_canvas.TextSize(text).Width;
    }

    void Text(TPoint at, std::string_view text, const TFont& font, TColor color, int maxWidth = INT_MAX)
    {
        m_canvas.Text(at, Fitted(text, font, maxWidth), color);
    }

    void TextEndingAt(TPoint end, std::string_view text, const TFont& font, TColor color, int maxWidth = INT_MAX)
    {
        // Cut before it is measured, so that the shortened text still ends at the given point.
        text = Fitted(text, font, maxWidth);
        Text({end.X - Width(text, font), end.Y}, text, font, color);
    }

    void Panel(const TRect& rect, int corner, TColor color) { m_canvas.RoundRect(rect, corner, color, TPen{color}); }

    // Trim removes the leading space that an empty currency would leave.
    std::string Money() const { return Trim(m_config.Currency + " " + FormatMoneyCents(m_state.EarnedCents)); }

    void PaintHeader()
    {
        const int room = m_width - 110;
        if (HasTitle(m_config))
            Text({Margin, 16}, m_config.Title, LabelFont(10, FW_BOLD), MainText, room);
        // Without a title the heading moves up by 24 pixels, as much as HeaderHeight gets smaller.
        Text({Margin, HasTitle(m_config) ? 40 : 16}, m_config.Heading, LabelFont(9), SecondaryText, room);
        if (!m_config.Badge.empty()) {
            Panel({m_width - 94, 14, m_width - 18, 40}, 12, BadgeFill);
            Text({m_width - 83, 19}, m_config.Badge, LabelFont(8), Accent, 58);
        }
    }

    // The dial and the digits return at once when they are switched off, so most branches call
    // both without asking. Only the side by side arrangement needs to know that both are shown.
    void PaintBody(int top)
    {
        const bool dial = m_config.ShowAnalog;
        if (m_config.LayoutStyle == TCardLayout::Wide) {
            // The dial spans x from 26 to 98, which is why the digits start at 112 beside it and
            // at 22 without it.
            PaintAnalogDial({62, top + 29}, 36);
            PaintDigits(dial ? 112 : 22, top, 26, 12);
        } else if (m_config.LayoutStyle == TCardLayout::Tall) {
            PaintAnalogDial({m_width / 2, top + 82}, 78);
            PaintDigits(std::nullopt, dial ? top + TallDialHeight : top, 25, 12);
        } else if (dial && m_config.ShowDigital) {
            PaintAnalogDial({72, top + 48}, 46);
            PaintDigits(140, top + 21, 29, 12);
        } else {
            PaintAnalogDial({m_width / 2, top + 74}, 70);
            PaintDigits(22, top, 38, 15);
        }
    }

    // Centred when no left edge is given.
    void PaintDigits(std::optional<int> left, int top, int mainPoints, int fractionPoints)
    {
        if (!m_config.ShowDigital)
            return;
        constexpr int Gap = 8;
        // 61,234 ms become 61 seconds for the main text and ".234" for the fraction.
        const auto main = FormatSeconds(m_state.RemainingMs / 1000);
        const auto fraction = Format(".{:03}", m_state.RemainingMs % 1000);
        const TFont mainFont = DigitFont(mainPoints), fractionFont = DigitFont(fractionPoints, FW_NORMAL);
        const int mainWidth = Width(main, mainFont);
        // Half the gap is taken off so that the two texts and the gap are centred together. On a
        // card 280 wide, with texts of 130 and 30, x is 60 - 4 = 56, and 56 pixels remain on the
        // right too.
        const int x = left.value_or((m_width - Width(fraction, fractionFont) - mainWidth) / 2 - Gap / 2);
        Text({x, top}, main, mainFont, MainText);
        // Texts are placed by their top, so the smaller one is lowered in proportion to the
        // difference in size: 26 and 12 points give 14 * 1.16, rounded to 16 pixels.
        Text({x + mainWidth + Gap, top + Round((mainPoints - fractionPoints) * 1.16)}, fraction, fractionFont, Accent);
    }

    void PaintAnalogDial(TPoint center, int radius)
    {
        if (!m_config.ShowAnalog)
            return;
        // A point on the dial, with 60 minutes to the circle. 0 is straight up and 15 is to the
        // right; the cosine is negated because y grows downwards.
        const auto at = [center](double minutes, int distance) {
            const double angle = minutes * std::numbers::pi / 30;
            return center + TPoint{Round(distance * std::sin(angle)), -Round(distance * std::cos(angle))};
        };
        m_canvas.Ellipse(Box(center, {}).Inflated(radius), DialFace, TPen{Outline});
        for (int mark = 0; mark < 60; ++mark) {
            const bool hour = mark % 5 == 0;
            // Both kinds of mark end 3 pixels inside the rim; those of the hours start further in.
            m_canvas.Line(at(mark, radius - (hour ? 11 : 6)), at(mark, radius - 3), {hour ? SecondaryText : Track});
        }
        // An hour is five marks wide, and the minutes move the hand on between them: 15:30 gives
        // (3 + 0.5) * 5 = 17.5, halfway from 3 to 4.
        m_canvas.Line(center, at((m_time.wHour % 12 + m_time.wMinute / 60.0) * 5, Round(radius * 0.48)), {MainText, 3});
        m_canvas.Line(center, at(m_time.wMinute + m_time.wSecond / 60.0, Round(radius * 0.72)), {MainText, 2});
        m_canvas.Line(center, at(m_time.wSecond + m_time.wMilliseconds / 1000.0, Round(radius * 0.8)), {Accent});
        // Painted last, to cover the point where the hands meet.
        m_canvas.Ellipse(Box(center.X - 3, center.Y - 3, 7, 7), Accent, TPen{Accent});
    }

    void PaintIncomeRow(int top)
    {
        Panel({18, top + 3, m_width - 18, top + 45}, 12, IncomeFill);
        Text({28, top + 15}, m_config.IncomeLabel, LabelFont(9), SecondaryText, m_width / 3);
        TextEndingAt({m_width - 28, top + 6}, Money(), DigitFont(20), Accent);
    }

    // The wide card has its income beside the time.
    void PaintIncomeBox(int top)
    {
        // With neither dial nor digits to stand beside, the box takes the whole width.
        const int left = m_config.ShowDigital || m_config.ShowAnalog ? m_width - 172 : 18;
        Panel({left, top - 2, m_width - 18, top + 58}, 12, IncomeFill);
        Text({left + 12, top + 5}, m_config.IncomeLabel, LabelFont(8), SecondaryText, m_width - left - 36);
        TextEndingAt({m_width - 30, top + 26}, Money(), DigitFont(17), Accent);
    }

    void PaintProgress(int top)
    {
        const TRect track{Margin, top + 12, m_width - 72, top + 16};
        Text({m_width - 54, top + 2}, Format("{}%", Round(m_state.Progress * 100)), LabelFont(8), SecondaryText);
        Panel(track, 4, Track);
        // A bar of less than two pixels is left out. On a card 360 wide the track has 264 pixels,
        // so half the progress fills 132, while 0.005 rounds to 1 and leaves the track bare.
        if (const int filled = Round(track.Width() * m_state.Progress); filled >= 2)
            Panel(Box(track.TopLeft(), {filled, track.Height()}), 4, Accent);
    }

    void PaintFooter()
    {
        const auto start = Trim(m_config.StartLabel + " " + FormatMinuteOfDay(m_config.Schedule.StartMinute));
        const auto end = Trim(m_config.EndLabel + " " + FormatMinuteOfDay(m_config.Schedule.EndMinute));
        // Keeps the two texts apart: the left one ends by the middle less 6 pixels, and the right
        // one starts no sooner than 6 pixels past it.
        const int room = m_width / 2 - 30;
        m_canvas.Line({Margin, m_height - 34}, {m_width - Margin, m_height - 34}, {Track});
        Text({Margin, m_height - 23}, start, LabelFont(8), SecondaryText, room);
        TextEndingAt({m_width - Margin, m_height - 23}, end, LabelFont(8), SecondaryText, room);
    }

    TCanvas& m_canvas;
    const TClockConfig& m_config;
    const TCountdownState& m_state;
    SYSTEMTIME m_time;
    int m_width, m_height;
};

} // namespace

// Needs no canvas, so a picture can be made in this size before anything is painted.
TSize GetCardSize(const TClockConfig& config)
{
    const TSize body = BodySize(config);
    return {body.Width, HeaderHeight(config) + body.Height + (HasIncomeRow(config) ? IncomeRowHeight : 0) +
                            (config.ShowProgress ? ProgressRowHeight : 0) + FooterHeight};
}

void PaintCountdownCard(TCanvas& canvas, const TClockConfig& config, const TCountdownState& state, TLocalTime time)
{
    TCardPainter{canvas, config, state, time}.Paint();
}
