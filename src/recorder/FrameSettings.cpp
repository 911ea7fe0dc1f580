#include "recorder/FrameSettings.h"

#include "platform/Screen.h"
#include "recorder/FrameGeometry.h"
#include "settings/ConfigStore.h"

namespace {

constexpr TSize DefaultRegionSize{640, 360};
constexpr int FarthestCoordinate = 1'000'000;

std::string_view SectionName(TFrameKind kind)
{
    return kind == TFrameKind::Live ? "live-frame" : "recording-frame";
}

} // namespace

TFrameSettings LoadFrameSettings(TFrameKind kind)
{
    const TJson section = ReadConfigSectionObject(SectionName(kind));
    const auto coordinate = [&](std::string_view key) {
        return std::clamp(JsonInt(section, key), -FarthestCoordinate, FarthestCoordinate);
    };
    const auto side = [&](std::string_view key) { return std::clamp(JsonInt(section, key), 0, LargestRegionSide); };
    return {.Opacity = std::clamp(JsonInt(section, "opacity", FullOpacity), LowestOpacity, FullOpacity),
            .Delay = std::clamp(JsonInt(section, "delay"), 0, LongestDelay),
            .HideWorkspace = JsonBool(section, "hideWorkspace"),
            .Ratio = JsonDouble(section, "ratio"),
            .Topmost = JsonBool(section, "topmost", true),
            .Region = Box(coordinate("left"), coordinate("top"), side("width"), side("height"))};
}

void SaveFrameSettings(TFrameKind kind, const TFrameSettings& settings)
{
    if (settings.Region.IsEmpty())
        return;
    WriteConfigSection(SectionName(kind), {{"opacity", settings.Opacity},
                                           {"delay", settings.Delay},
                                           {"hideWorkspace", settings.HideWorkspace},
                                           {"ratio", settings.Ratio},
                                           {"topmost", settings.Topmost},
                                           {"left", settings.Region.Left},
                                           {"top", settings.Region.Top},
                                           {"width", settings.Region.Width()},
                                           {"height", settings.Region.Height()}});
}

TRect LoadFrameRect(TFrameKind kind)
{
    const TRect stored = LoadFrameSettings(kind).Region;
    const TRect workArea =
        IsBelowMinimum(stored.Size()) ? GetWorkAreaAtPoint(MousePosition()) : MonitorOfRect(stored).WorkArea;
    return ClampFrameRect(stored, workArea, DefaultRegionSize);
}
