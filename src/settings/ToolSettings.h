// Section "tools": the global hot keys, the media folders, and how to record and stream.
#pragma once

#include <array>
#include <optional>
#include <string>

struct TDesktopToolsConfig {
    std::string ScreenshotHotkey = "F1";
    std::string RecordingHotkey = "F2";
    std::string RecordingStopHotkey = "F2";
    std::string RecordingPauseHotkey = "Ctrl+F2";
    std::string LiveHotkey = "F3";
    std::string LiveStopHotkey = "F3";
    std::string ScreenshotDirectory;
    std::string RecordingDirectory;
    int RecordingFPS = 30;
    int LiveFPS = 15;
    int LivePort = 8765;
    int LiveQuality = 75;
    int LiveMaxViewers = 10;
    bool RecordingCursor = true;
    bool ScreenshotSaveHistory = true;

    bool operator==(const TDesktopToolsConfig&) const = default;
};

struct TValueRange {
    int Lowest, Highest;

    constexpr bool Contains(int value) const { return value >= Lowest && value <= Highest; }
};

constexpr TValueRange RecordingFpsRange{1, 60};
constexpr TValueRange LiveFpsRange{1, 30};
constexpr TValueRange LivePortRange{1024, 65535};
constexpr TValueRange LiveQualityRange{30, 95};
constexpr TValueRange LiveMaxViewersRange{1, 100};

using THotkeyField = std::string TDesktopToolsConfig::*;

constexpr std::array<THotkeyField, 6> HotkeyFields{
    &TDesktopToolsConfig::ScreenshotHotkey,    &TDesktopToolsConfig::RecordingHotkey,
    &TDesktopToolsConfig::RecordingStopHotkey, &TDesktopToolsConfig::RecordingPauseHotkey,
    &TDesktopToolsConfig::LiveHotkey,          &TDesktopToolsConfig::LiveStopHotkey};

// Numbers out of range become their defaults; hot keys are taken as they are stored.
TDesktopToolsConfig LoadToolsConfig();
void SaveToolsConfig(const TDesktopToolsConfig& config);
// The first thing wrong with it, for the user; nothing when it is valid.
std::optional<std::string> ValidateToolsConfig(const TDesktopToolsConfig& config);
