/*
 * Registers the configured keys with Windows and turns a WM_HOTKEY id back into an action. Actions
 * may share a key, which can be registered only once, so the first of them lends its id and that
 * id's mask collects them all. ActionFor then picks the one that fits what is running.
 */
#include "shell/ToolHotkeys.h"

#include "settings/Hotkeys.h"

namespace {

// In the order of TToolAction.
constexpr std::array<THotkeyField, ToolActionCount> ActionFields{
    &TDesktopToolsConfig::ScreenshotHotkey,     &TDesktopToolsConfig::RecordingHotkey,
    &TDesktopToolsConfig::LiveHotkey,           &TDesktopToolsConfig::RecordingStopHotkey,
    &TDesktopToolsConfig::RecordingPauseHotkey, &TDesktopToolsConfig::LiveStopHotkey};

UINT ModifierFlags(TShiftState held)
{
    return (held.Ctrl ? MOD_CONTROL : 0) | (held.Alt ? MOD_ALT : 0) | (held.Shift ? MOD_SHIFT : 0) |
           (held.Win ? MOD_WIN : 0);
}

} // namespace

std::string TToolHotkeys::Register(const TDesktopToolsConfig& config)
{
    // Comes before the validation, so settings that fail it leave no hot key registered.
    Unregister();
    if (const auto problem = ValidateToolsConfig(config))
        return *problem;
    std::string failures;
    for (int action = 0; action < ToolActionCount; ++action) {
        const auto& text = config.*ActionFields[action];
        const auto hotkey = ParseHotkey(text);
        if (!hotkey)
            continue;
        int first = 0;
        // Ends at action itself at the latest. If RecordingStopHotkey (3) equals RecordingHotkey
        // (1), first is 1: bits 1 and 3 go into mask 1, and only id 31002 is registered.
        while (!SameHotkey(config.*ActionFields[first], text))
            ++first;
        m_actionMasks[first].set(action);
        if (first == action &&
            !RegisterHotKey(m_window, FirstHotkeyId + action, ModifierFlags(hotkey->Shift) | MOD_NOREPEAT, hotkey->Key))
            failures += text + " 已被占用或无法注册；请在相应功能设置中更换。\r\n";
    }
    return failures;
}

void TToolHotkeys::Unregister()
{
    for (int action = 0; action < ToolActionCount; ++action)
        UnregisterHotKey(m_window, FirstHotkeyId + action);
    m_actionMasks = {};
}

std::optional<TToolAction> TToolHotkeys::ActionFor(int id, bool recordingActive, bool liveActive) const
{
    using enum TToolAction;
    if (id < FirstHotkeyId || id >= FirstHotkeyId + ToolActionCount)
        return std::nullopt;
    const std::pair<TToolAction, bool> candidates[] = {
        {Screenshot, true},       {StartRecording, !recordingActive}, {StopRecording, recordingActive},
        {StartLive, !liveActive}, {PauseRecording, recordingActive},  {StopLive, liveActive}};
    // The list order settles ties. For id 31002 with bits 1 and 3 set, an active recording rules
    // out StartRecording and gives StopRecording.
    for (const auto& [action, possible] : candidates) {
        if (possible && m_actionMasks[id - FirstHotkeyId][int(action)])
            return action;
    }
    return std::nullopt;
}
