#include "clocks/DialFaces.h"

#include <charconv>

namespace {

using TNumerals = std::array<std::string_view, 12>; // From the 12 o'clock position on.

constexpr TNumerals ArabicNumerals{"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
constexpr TNumerals RomanNumerals{"XII", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI"};
constexpr TNumerals ChineseNumerals{"十二", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};

struct TDialColors {
    TFill Fill;
    TColor Hand, Tick, Second;
};

// Lengths are on a dial 160 units across.
struct TDialFace {
    TDialColors Colors;
    const TNumerals* Numerals = nullptr;
    double NumeralSize = 15;
    std::string_view NumeralFont;
    double RimWidth = 0.8;
    double HourMarkWidth = 1.5;
    double HourHandWidth = 3;
    double MinuteHandWidth = 2;
};

constexpr std::array<TDialFace, ClockTemplate::Count - ClockTemplate::FirstDialFace> DialFaces{{
    {{Rgb(0x15212B), Rgb(0xD7E2E8), Rgb(0x667783), Rgb(0x83C6B4)}},                                 // Midnight
    {{Rgb(0xFDFDFB), Rgb(0x26374B), Rgb(0xA0AAB5), Rgb(0x3975E9)}, &ArabicNumerals},                // Classic
    {{Rgb(0xF7F1E5), Rgb(0x493B30), Rgb(0xB8A58A), Rgb(0xA64B3C)}, &ChineseNumerals, 12},           // Chinese
    {{Rgb(0xF8F5ED), Rgb(0x342C25), Rgb(0xB0A18D), Rgb(0xA47C40)}, &RomanNumerals, 12, "Georgia"},  // Roman
    {{Rgb(0xE9D9B6), Rgb(0x493725), Rgb(0xA18A60), Rgb(0xA64B3C)}, &ArabicNumerals, 15, "Georgia"}, // Vintage
    {.Colors{Rgb(0xFFFFFF), Rgb(0x18202A), Rgb(0x56616B), Rgb(0xD83B36)},                           // Station
     .HourMarkWidth = 3,
     .HourHandWidth = 5,
     .MinuteHandWidth = 4},
    {.Colors{Rgb(0x17191C), Rgb(0xE4C47E), Rgb(0x8D7448), Rgb(0xE4C47E)}, // Gold
     .Numerals = &ArabicNumerals,
     .RimWidth = 3},
    {{Rgb(0xFFFFFF), Rgb(0x27364A), Rgb(0xC0C9D3), Rgb(0x3975E9)}},                  // Minimal
    {{Rgb(0x18252B), Rgb(0xD7F8DF), Rgb(0x55746A), Rgb(0x8CF0B2)}, &ArabicNumerals}, // Luminous
    {{NoFill, Rgb(0x52677D), Rgb(0x9AAABD), Rgb(0x3975E9)}},                         // Outline
    {{Rgb(0x122D50), Rgb(0xD8EAFF), Rgb(0x52769D), Rgb(0x6ED5FF)}, &ArabicNumerals}, // Ocean
    {{Rgb(0xE8EFF7), Rgb(0x24354B), Rgb(0x8199B4), Rgb(0xE16D57)}},                  // Mist
}};

TDialColors ResolveColors(const TDialColors& own, const TClockInstance& clock)
{
    TDialColors colors = own;
    if (clock.Theme == TClockTheme::Dark)
        colors = {Rgb(0x172330), Rgb(0xE5EFFF), Rgb(0x8494A8), own.Second};
    else if (clock.Theme == TClockTheme::Light)
        colors = {White, Rgb(0x24354B), Rgb(0xA0AAB5), own.Second};
    if (!clock.Hand.empty())
        colors.Hand = ParseHandColor(clock.Hand).value_or(own.Hand);
    return colors;
}

} // namespace

std::optional<TColor> ParseHandColor(std::string_view text)
{
    const bool hexadecimal = text.starts_with('$');
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.begin() + hexadecimal, text.end(), value, hexadecimal ? 16 : 10);
    if (error != std::errc{} || end != text.end())
        return std::nullopt;
    return static_cast<TColor>(value);
}

void DrawDialFace(TClockPainter& painter, int face)
{
    const TClockInstance& clock = painter.Instance;
    const TDialFace& dial = DialFaces.at(face);
    const TDialColors colors = ResolveColors(dial.Colors, clock);
    const double unit = (painter.IsPreview() ? 150 : 106) / 160.0;
    const TDesignPoint center = painter.Center();
    const auto at = [&](double sixtieths, double radius) { return center.Towards(sixtieths / 60, radius * unit); };

    painter.DrawCircle(center, 77 * unit, colors.Fill, TDesignPen{colors.Tick, dial.RimWidth * unit});
    if (colors.Fill)
        painter.EndSilhouette();
    for (int mark = 0; clock.Ticks && mark < 60; ++mark) {
        if (mark % 5 == 0)
            painter.DrawLine(at(mark, 70), at(mark, 62), {colors.Hand, dial.HourMarkWidth * unit}, TLineCap::Flat);
        else
            painter.DrawLine(at(mark, 70), at(mark, 67), {colors.Tick, 0.55 * unit}, TLineCap::Flat);
    }
    for (int hour = 0; dial.Numerals && hour < 12; ++hour) {
        const TTextStyle style{.Size = dial.NumeralSize * unit, .Face = dial.NumeralFont};
        const TDesignPoint place = at(hour * 5, 49);
        painter.DrawTextCentered((*dial.Numerals)[hour], {place.X, place.Y - style.Size * 0.6}, style, colors.Hand);
    }

    const SYSTEMTIME time = ToSystemTime(painter.LocalNow);
    painter.DrawLine(center, at(time.wHour * 5 + time.wMinute / 12.0, 37), {colors.Hand, dial.HourHandWidth * unit});
    painter.DrawLine(center, at(time.wMinute + time.wSecond / 60.0, 57), {colors.Hand, dial.MinuteHandWidth * unit});
    if (clock.Seconds) {
        const TColor color = clock.Accent == DefaultClockAccent ? colors.Second : clock.Accent;
        painter.DrawLine(center, at(time.wSecond, 65), {color, unit});
    }
    painter.DrawCircle(center, 3 * unit, colors.Second);
}
