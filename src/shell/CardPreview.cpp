/*
 * Paints the countdown card into a bitmap and writes it as a PNG, without showing a window. The
 * stored clock config is changed in memory by the command line switches, and then by the sample
 * values if asked for.
 */
#include "shell/CardPreview.h"

#include "clocks/CardPainter.h"
#include "forms/ImageFiles.h"
#include "platform/CommandLine.h"
#include "platform/Format.h"

namespace {

bool HasSwitchWithOneOrTwoDashes(const std::string& name)
{
    return HasSwitch(name) || HasSwitch("-" + name);
}

void ApplySample(TClockConfig& config)
{
    // A fresh config supplies the default labels, so the user's own do not show in the sample.
    const TClockConfig usual;
    // Replaces the whole schedule, so fields not named here fall back to their defaults. The pay
    // is 30000 cents, or 300.00 a day.
    config.Schedule = {.WorkDaysMask = AllWeekDays, .DailyPayCents = 300'00};
    config.StartLabel = usual.StartLabel;
    config.EndLabel = usual.EndLabel;
    config.IncomeLabel = usual.IncomeLabel;
    config.Currency = config.Title = config.Heading = config.Badge = "";
}

} // namespace

bool IsPreviewRun()
{
    return HasSwitchWithOneOrTwoDashes("preview");
}

void RenderPreview(const std::string& path)
{
    auto config = LoadClockConfig();
    // These two follow the switches alone and override the stored values, whereas a stored
    // ShowAnalog stays on without its switch.
    config.ShowTitle = HasSwitchWithOneOrTwoDashes("show-title");
    config.ShowProgress = HasSwitchWithOneOrTwoDashes("show-progress");
    // With several layout switches the last in this list wins, so Tall beats Wide.
    for (const auto layout : {TCardLayout::Wide, TCardLayout::Standard, TCardLayout::Tall}) {
        if (HasSwitch(Format("-layout{}", int(layout))))
            config.LayoutStyle = layout;
    }
    config.ShowAnalog |= HasSwitch("-analog");

    auto moment = NowLocal();
    if (HasSwitch("-sample")) {
        ApplySample(config);
        // A fixed moment makes the countdown independent of when the sample is painted.
        moment = MakeLocalTime(2026, 12, 2, 15, 35, 42, 253);
    }

    TBitmap card{GetCardSize(config)};
    TCanvas canvas{card};
    PaintCountdownCard(canvas, config, ComputeCountdown(config.Schedule, moment), moment);
    SaveBitmapAsPng(card, path);
}
