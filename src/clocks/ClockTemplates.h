// The 36 clock styles: their stored numbers, their families and their sizes.
#pragma once

#include "platform/Geometry.h"

// Templates are stored, and index the catalogue, by these numbers.
namespace ClockTemplate {
enum : int {
    Digital,
    Analog,
    Tiles,
    Terminal,
    SecondsRing,
    TimeAndDate,
    Thin,
    Glow,

    WorkCountdown,
    WorkBar,
    WorkRing,
    Income,
    WorkAndIncome,
    WorkWeek,

    Stopwatch,
    AnalogStopwatch,
    PreciseStopwatch,

    Timer,
    FocusRing,
    PictureTimer,

    TwoCities,
    ThreeCities,
    FourCities,
    TwoCityDials,

    FirstDialFace,
    Count = FirstDialFace + 12,
};
} // namespace ClockTemplate

constexpr bool IsPlainClock(int style)
{
    return style <= ClockTemplate::Glow;
}

constexpr bool IsWorkDayTemplate(int style)
{
    return style >= ClockTemplate::WorkCountdown && style <= ClockTemplate::WorkWeek;
}

// These count from the start to the end of the day, without lunch or pay.
constexpr bool UsesClockOnlySchedule(int style)
{
    return style == ClockTemplate::WorkCountdown || style == ClockTemplate::WorkRing ||
           style == ClockTemplate::WorkWeek;
}

constexpr bool IsStopwatch(int style)
{
    return style >= ClockTemplate::Stopwatch && style <= ClockTemplate::PreciseStopwatch;
}

constexpr bool IsTimer(int style)
{
    return style >= ClockTemplate::Timer && style <= ClockTemplate::PictureTimer;
}

// It can be started, paused and reset.
constexpr bool IsStopwatchOrTimer(int style)
{
    return IsStopwatch(style) || IsTimer(style);
}

constexpr bool IsDialFace(int style)
{
    return style >= ClockTemplate::FirstDialFace;
}

// Zero for a template that is not a world clock.
constexpr int WorldClockZoneCount(int style)
{
    switch (style) {
    case ClockTemplate::TwoCities:
    case ClockTemplate::TwoCityDials:
        return 2;
    case ClockTemplate::ThreeCities:
        return 3;
    case ClockTemplate::FourCities:
        return 4;
    default:
        return 0;
    }
}

constexpr TSize ClockDesignSize(int style)
{
    return {125, IsDialFace(style) ? 112 : 70};
}

constexpr int ClockPreviewHeight(int style)
{
    return IsDialFace(style) ? 158 : 92;
}

// The size of a clock on the desktop.
inline TSize ClockPixelSize(int style, int scalePercent, int dpi)
{
    const auto scaled = [&](int length) { return Round(1.0 * dpi * scalePercent * length / (100 * DesignDpi)); };
    return {scaled(ClockDesignSize(style).Width), scaled(ClockDesignSize(style).Height)};
}
