// The six global hot keys: registering them, and what a press means.
#pragma once

#include "settings/ToolSettings.h"

#include <windows.h>

#include <bitset>

// An action's hot-key id is FirstHotkeyId plus its number.
enum class TToolAction { Screenshot, StartRecording, StartLive, StopRecording, PauseRecording, StopLive };

constexpr int ToolActionCount = 6;
constexpr int FirstHotkeyId = 31001;

class TToolHotkeys {
public:
    // The window receives WM_HOTKEY.
    explicit TToolHotkeys(HWND window) : m_window(window) {}
    TToolHotkeys(const TToolHotkeys&) = delete;
    ~TToolHotkeys() { Unregister(); }

    // Replaces the registrations. Gives a line for each key that failed, or what is wrong with the settings.
    std::string Register(const TDesktopToolsConfig& config);
    void Unregister();

    // A key that both starts and stops a tool does whichever fits.
    std::optional<TToolAction> ActionFor(int id, bool recordingActive, bool liveActive) const;

private:
    HWND m_window;
    std::array<std::bitset<ToolActionCount>, ToolActionCount> m_actionMasks; // For each id, the actions it serves.
};
