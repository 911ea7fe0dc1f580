#include "settings/ToolSettings.h"

#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/Hotkeys.h"
#include "settings/JsonSettings.h"

namespace {

using TConfig = TDesktopToolsConfig;

constexpr auto SectionName = "tools";

// In the order of HotkeyFields.
constexpr std::array HotkeyActionNames{"截屏", "开始录屏", "停止录屏", "暂停 / 继续录屏", "开始直播", "停止直播"};

bool MayShareKey(THotkeyField start, THotkeyField stop)
{
    return (start == &TConfig::RecordingHotkey && stop == &TConfig::RecordingStopHotkey) ||
           (start == &TConfig::LiveHotkey && stop == &TConfig::LiveStopHotkey);
}

std::optional<std::string> ValidateHotkeys(const TConfig& config)
{
    for (size_t later = 0; later < HotkeyFields.size(); ++later) {
        const auto& text = config.*HotkeyFields[later];
        if (!Trim(text).empty() && !ParseHotkey(text))
            return "快捷键请填写 F1、F2、F3 或 Ctrl+Alt+A 等形式；F12 为系统保留键。";
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (SameHotkey(config.*HotkeyFields[earlier], text) &&
                !MayShareKey(HotkeyFields[earlier], HotkeyFields[later]))
                return Format("快捷键冲突：{} 与 {}。只有同一功能的开始和停止可以共用快捷键。",
                              HotkeyActionNames[earlier], HotkeyActionNames[later]);
        }
    }
    return std::nullopt;
}

std::string DefaultFolder(std::string_view portableName, std::string_view userFolder)
{
    return IsPortableMode() ? JoinPath(ProgramFolder(), portableName)
                            : Format("{}\\{}\\Vendrel", EnvironmentValue("USERPROFILE"), userFolder);
}

} // namespace

TDesktopToolsConfig LoadToolsConfig()
{
    const TJsonSettings settings{SectionName};
    TConfig config;
    config.ScreenshotHotkey = settings.ReadString("Screenshot", "Hotkey", config.ScreenshotHotkey);
    config.RecordingHotkey = settings.ReadString("Recording", "Hotkey", config.RecordingHotkey);
    config.RecordingStopHotkey = settings.ReadString("Recording", "StopHotkey", config.RecordingHotkey);
    config.LiveHotkey = settings.ReadString("Live", "Hotkey", config.LiveHotkey);
    config.LiveStopHotkey = settings.ReadString("Live", "StopHotkey", config.LiveHotkey);
    const auto usualPause = std::exchange(config.RecordingPauseHotkey, {});
    const bool pauseTaken =
        std::ranges::any_of(HotkeyFields, [&](THotkeyField field) { return SameHotkey(config.*field, usualPause); });
    config.RecordingPauseHotkey = settings.ReadString("Recording", "PauseHotkey", pauseTaken ? "" : usualPause);

    config.ScreenshotDirectory =
        ResolveStoredPath(settings.ReadString("Screenshot", "Directory", DefaultFolder("screenshots", "Pictures")));
    config.RecordingDirectory =
        ResolveStoredPath(settings.ReadString("Recording", "Directory", DefaultFolder("recordings", "Videos")));

    const auto readNumber = [&settings](const char* group, const char* key, int& value, TValueRange range) {
        value = settings.ReadInteger(group, key, value, range.Lowest, range.Highest);
    };
    readNumber("Recording", "FPS", config.RecordingFPS, RecordingFpsRange);
    readNumber("Live", "FPS", config.LiveFPS, LiveFpsRange);
    readNumber("Live", "Port", config.LivePort, LivePortRange);
    readNumber("Live", "Quality", config.LiveQuality, LiveQualityRange);
    readNumber("Live", "MaxViewers", config.LiveMaxViewers, LiveMaxViewersRange);
    config.RecordingCursor = settings.ReadBool("Recording", "Cursor", config.RecordingCursor);
    config.ScreenshotSaveHistory = settings.ReadBool("Screenshot", "SaveHistory", config.ScreenshotSaveHistory);
    return config;
}

void SaveToolsConfig(const TDesktopToolsConfig& config)
{
    TJsonSettings settings{SectionName};
    settings.Write("Screenshot", "Hotkey", config.ScreenshotHotkey);
    settings.Write("Screenshot", "SaveHistory", config.ScreenshotSaveHistory);
    settings.Write("Screenshot", "Directory", MakeStoredPath(config.ScreenshotDirectory));
    settings.Write("Recording", "Hotkey", config.RecordingHotkey);
    settings.Write("Recording", "StopHotkey", config.RecordingStopHotkey);
    settings.Write("Recording", "PauseHotkey", config.RecordingPauseHotkey);
    settings.Write("Recording", "Directory", MakeStoredPath(config.RecordingDirectory));
    settings.Write("Recording", "FPS", config.RecordingFPS);
    settings.Write("Recording", "Cursor", config.RecordingCursor);
    settings.Write("Live", "Hotkey", config.LiveHotkey);
    settings.Write("Live", "StopHotkey", config.LiveStopHotkey);
    settings.Write("Live", "FPS", config.LiveFPS);
    settings.Write("Live", "Port", config.LivePort);
    settings.Write("Live", "Quality", config.LiveQuality);
    settings.Write("Live", "MaxViewers", config.LiveMaxViewers);
    settings.UpdateFile();
}

std::optional<std::string> ValidateToolsConfig(const TDesktopToolsConfig& config)
{
    if (auto problem = ValidateHotkeys(config))
        return problem;
    if (Trim(config.ScreenshotDirectory).empty() || Trim(config.RecordingDirectory).empty())
        return "请选择截图和录屏保存目录。";
    if (!RecordingFpsRange.Contains(config.RecordingFPS) || !LiveFpsRange.Contains(config.LiveFPS))
        return "请检查帧率设置。";
    if (!LivePortRange.Contains(config.LivePort))
        return "直播端口需要在 1024 到 65535 之间。";
    if (!LiveQualityRange.Contains(config.LiveQuality))
        return "直播画质需要在 30 到 95 之间。";
    if (!LiveMaxViewersRange.Contains(config.LiveMaxViewers))
        return "观看人数上限需要在 1 到 100 之间。";
    return std::nullopt;
}
