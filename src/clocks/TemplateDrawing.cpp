#include "clocks/TemplateDrawing.h"

#include "clocks/DialFaces.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "settings/ClockZoneTime.h"

#include <bit>

namespace {

constexpr std::string_view MonospacedFont = "Consolas";
constexpr double AnalogDiameter = 55;

std::string DateText(TLocalTime moment)
{
    constexpr std::array WeekdaysFromSunday{"日", "一", "二", "三", "四", "五", "六"};
    const SYSTEMTIME date = ToSystemTime(moment);
    return Format("{}月{}日周{}", date.wMonth, date.wDay, WeekdaysFromSunday[date.wDayOfWeek]);
}

std::string SpanText(int64_t ms)
{
    return FormatSeconds(ms / MsPerSecond);
}

std::string PreciseSpanText(int64_t ms)
{
    return Format("{}.{:03}", SpanText(ms), ms % MsPerSecond);
}

// The usual picture: bold digits, with or without captions.
void DrawDigits(TClockPainter& painter, std::string_view main, std::string_view above = {}, std::string_view below = {})
{
    painter.DrawTextBlock(main, above, below, DigitStyle(painter.DefaultFontSize()), painter.TextColor);
}

void DrawAnalogTime(TClockPainter& painter, TDesignPoint center, double diameter, TLocalTime moment)
{
    const SYSTEMTIME time = ToSystemTime(moment);
    painter.DrawSmallAnalog(center, diameter, time.wHour, time.wMinute, time.wSecond);
}

void DrawTimeTiles(TClockPainter& painter, std::string_view text)
{
    constexpr TTextStyle Style{19, FW_BOLD};
    constexpr double Gap = 4;
    const auto parts = Split(text, ':');
    const auto tileWidth = [&](const std::string& part) { return painter.MeasureText(part, Style) + 8; };
    double row = -Gap;
    for (const auto& part : parts)
        row += tileWidth(part) + Gap;

    const double height = painter.TextHeightOf(Style) + 12, top = painter.CenteredTop(height);
    double x = (painter.DesignWidth() - row) / 2;
    for (const auto& part : parts) {
        const double width = tileWidth(part);
        painter.FillRoundRect(x, top, width, height, Rgb(0x354356), 3);
        painter.DrawTextCentered(part, {x + width / 2, top + 7}, Style, White);
        x += width + Gap;
    }
}

void DrawGlowText(TClockPainter& painter, std::string_view text)
{
    const TTextStyle style = DigitStyle(painter.DefaultFontSize());
    const TDesignPoint at{painter.Center().X, painter.CenteredTop(style.Size * 1.2)};
    painter.DrawGlow(text, at, style, Rgb(0x00BAFF), 3.2);
    painter.DrawTextCentered(text, at, style, painter.TextColor);
}

void DrawTimeOfDay(TClockPainter& painter)
{
    const std::string time = painter.FormatClockTime(painter.LocalNow, painter.Instance.Seconds);
    switch (painter.Instance.Template) {
    case ClockTemplate::Digital:
        return DrawDigits(painter, time);
    case ClockTemplate::Analog:
        return DrawAnalogTime(painter, painter.Center(), AnalogDiameter, painter.LocalNow);
    case ClockTemplate::Tiles:
        return DrawTimeTiles(painter, time);
    case ClockTemplate::Terminal:
        return painter.DrawTextBlock(time, {}, {}, DigitStyle(painter.DefaultFontSize(), MonospacedFont),
                                     painter.TextColor);
    case ClockTemplate::SecondsRing:
        return painter.DrawProgressRing(ToSystemTime(painter.LocalNow).wSecond / 60.0, time);
    case ClockTemplate::TimeAndDate:
        return DrawDigits(painter, time, {}, DateText(painter.LocalNow));
    case ClockTemplate::Thin: {
        TTextStyle thin = DigitStyle(painter.IsPreview() ? 24 : 25);
        thin.Weight = FW_LIGHT;
        return painter.DrawTextBlock(time, {}, {}, thin, painter.TextColor);
    }
    case ClockTemplate::Glow:
        return DrawGlowText(painter, time);
    }
}

void DrawProgressBar(TClockPainter& painter, double progress)
{
    constexpr double BarHeight = 5, BarRadius = 8;
    const TTextStyle style = DigitStyle(painter.DefaultFontSize());
    const double middle = painter.Center().X, textHeight = painter.TextHeightOf(style);
    const double top = painter.CenteredTop(textHeight + BarHeight + 17);
    painter.DrawTextCentered(Format("{}%", Round(progress * 100)), {middle, top + 1}, style, painter.TextColor);

    const double left = painter.DesignWidth() * 0.1, width = painter.DesignWidth() * 0.8, barTop = top + textHeight + 3;
    painter.FillRoundRect(left, barTop, width, BarHeight, Rgb(0xD7E1EF), BarRadius);
    if (progress > 0)
        painter.FillRoundRect(left, barTop, width * progress, BarHeight, painter.Instance.Accent, BarRadius);
    painter.DrawTextCentered("今日工作进度", {middle, barTop + 6}, CaptionStyle, painter.TextColor);
}

void DrawWorkDay(TClockPainter& painter)
{
    const TClockInstance& clock = painter.Instance;
    const TCountdownState state = ComputeCountdown(clock.EffectiveSchedule(), painter.LocalNow);
    const bool dayOff = state.Status == TWorkStatus::DayOff;
    const std::string remaining = dayOff ? "休息日" : SpanText(state.RemainingMs);
    const std::string money = clock.Currency + FormatMoneyCents(state.EarnedCents);
    switch (clock.Template) {
    case ClockTemplate::WorkCountdown: {
        const bool precise = painter.Mode != TClockPaintMode::Card && clock.Seconds && !dayOff;
        return DrawDigits(painter, precise ? PreciseSpanText(state.RemainingMs) : remaining,
                          clock.Title.empty() && !clock.EndLabel.empty() ? "距离" + clock.EndLabel : clock.Title);
    }
    case ClockTemplate::WorkBar:
        return DrawProgressBar(painter, state.Progress);
    case ClockTemplate::WorkRing:
        return painter.DrawProgressRing(state.Progress, remaining);
    case ClockTemplate::Income:
        return painter.DrawTextBlock(money, clock.IncomeLabel == "收入" ? "今日收入" : clock.IncomeLabel, {},
                                     DigitStyle(painter.DefaultFontSize()), Rgb(0x23845E));
    case ClockTemplate::WorkAndIncome:
        return DrawDigits(painter, remaining, {}, clock.IncomeLabel.empty() ? money : clock.IncomeLabel + " " + money);
    case ClockTemplate::WorkWeek: {
        const int days = std::popcount<unsigned>(clock.Schedule.WorkDaysMask & AllWeekDays);
        return DrawDigits(painter, remaining, DateText(painter.LocalNow), Format("工作日 {} 天 / 周", days));
    }
    }
}

void DrawPictureTimer(TClockPainter& painter, std::string_view text)
{
    const TTextStyle style = DigitStyle(painter.DefaultFontSize());
    const double middle = painter.Center().X, pictureHeight = painter.TextHeightOf({24});
    const double top = painter.CenteredTop(pictureHeight + painter.TextHeightOf(style) + 3);
    painter.DrawCardImage({middle - 12, top});
    painter.DrawTextCentered(text, {middle, top + pictureHeight + 4}, style, painter.TextColor);
}

void DrawStopwatchOrTimer(TClockPainter& painter)
{
    const TClockInstance& clock = painter.Instance;
    const int64_t elapsed = clock.ElapsedMs(), left = clock.RemainingMs();
    switch (clock.Template) {
    case ClockTemplate::Stopwatch:
        return DrawDigits(painter, SpanText(elapsed), {}, "秒表");
    case ClockTemplate::AnalogStopwatch:
        return painter.DrawSmallAnalog(painter.Center(), AnalogDiameter, 0, elapsed / MsPerMinute % 60,
                                       1.0 * (elapsed % MsPerMinute) / MsPerSecond);
    case ClockTemplate::PreciseStopwatch:
        return painter.DrawTextBlock(PreciseSpanText(elapsed), {}, {},
                                     DigitStyle(painter.IsPreview() ? 24 : 14, MonospacedFont), painter.TextColor);
    case ClockTemplate::Timer:
        return DrawDigits(painter, SpanText(left), {}, "倒计时");
    case ClockTemplate::FocusRing:
        return painter.DrawProgressRing(1.0 * left / std::max<int64_t>(clock.Duration, 1), SpanText(left), "专注时间");
    case ClockTemplate::PictureTimer:
        return DrawPictureTimer(painter, SpanText(left));
    }
}

std::string_view ZoneLabel(std::string_view zone)
{
    if (zone == "China Standard Time")
        return "北京";
    const auto known = std::ranges::find(ClockZoneKeys, zone);
    return known == ClockZoneKeys.end() ? zone : ClockZoneCities[known - ClockZoneKeys.begin()];
}

struct TCityCell {
    std::string_view Label;
    TLocalTime Time;
    std::string TimeText;
    double Width;
};

void DrawWorldClocks(TClockPainter& painter)
{
    constexpr double DialDiameter = 38, RowGap = 4;
    const TClockInstance& clock = painter.Instance;
    const bool dials = clock.Template == ClockTemplate::TwoCityDials;
    const bool grid = clock.Template == ClockTemplate::FourCities;
    const TTextStyle style = DigitStyle(painter.IsPreview() ? 16 : 14);

    std::vector<TCityCell> cells;
    for (const auto& zone : std::span{clock.Zones}.first(WorldClockZoneCount(clock.Template))) {
        TCityCell& cell = cells.emplace_back(TCityCell{ZoneLabel(zone), ZoneLocalTime(zone, painter.UtcNow)});
        cell.TimeText = painter.FormatClockTime(cell.Time, false);
        cell.Width = std::max(painter.MeasureText(cell.Label, CaptionStyle),
                              dials ? DialDiameter : painter.MeasureText(cell.TimeText, style));
    }
    if (grid) {
        const double widest = std::ranges::max_element(cells, {}, &TCityCell::Width)->Width;
        for (auto& cell : cells)
            cell.Width = widest;
    }

    const size_t columns = grid ? 2 : cells.size(), rows = cells.size() / columns;
    const double columnGap = grid ? 12 : 8;
    const double rowHeight = CaptionHeight + (dials ? DialDiameter : painter.TextHeightOf(style));
    double rowWidth = -columnGap;
    for (size_t column = 0; column < columns; ++column)
        rowWidth += cells[column].Width + columnGap;

    double top = painter.CenteredTop(rows * (rowHeight + RowGap) - RowGap);
    for (size_t row = 0; row < rows; ++row, top += rowHeight + RowGap) {
        double left = (painter.DesignWidth() - rowWidth) / 2;
        for (const auto& cell : std::span{cells}.subspan(row * columns, columns)) {
            const double middle = left + cell.Width / 2;
            painter.DrawTextCentered(cell.Label, {middle, top - 2}, CaptionStyle, painter.TextColor);
            if (dials)
                DrawAnalogTime(painter, {middle, top + CaptionHeight + DialDiameter / 2}, DialDiameter, cell.Time);
            else
                painter.DrawTextCentered(cell.TimeText, {middle, top + CaptionHeight}, style, painter.TextColor);
            left += cell.Width + columnGap;
        }
    }
}

} // namespace

void DrawTemplate(TClockPainter& painter)
{
    const int style = painter.Instance.Template;
    if (IsDialFace(style))
        DrawDialFace(painter, style - ClockTemplate::FirstDialFace);
    else if (WorldClockZoneCount(style) > 0)
        DrawWorldClocks(painter);
    else if (IsStopwatchOrTimer(style))
        DrawStopwatchOrTimer(painter);
    else if (IsWorkDayTemplate(style))
        DrawWorkDay(painter);
    else
        DrawTimeOfDay(painter);
}
