#include "settingswindow/HotkeyCombos.h"

#include "platform/Format.h"
#include "settings/Hotkeys.h"
#include "uikit/V16Style.h"

THotkeyCombos::THotkeyCombos(const TDesktopToolsConfig& config)
{
    for (size_t index = 0; index < m_hotkeys.size(); ++index)
        m_hotkeys[index].Text = HotkeyDisplayText(config.*HotkeyFields[index]);
}

TV16Combo& THotkeyCombos::AddCombo(TWinControl& parent, TPoint at, THotkeyField field, TPlace place)
{
    const size_t index = std::ranges::find(HotkeyFields, field) - HotkeyFields.begin();
    THotkey& hotkey = m_hotkeys[index];
    auto& combo = parent.Add<TV16Combo>(Box(at, {150, V16::InputHeight}), HotkeyChoices());
    combo.SetName(Format("GlobalHotkey_{}", index + (place == TPlace::ToolPage ? 0 : m_hotkeys.size())));
    combo.SetDropDownCount(14);
    combo.SelectOrAdd(hotkey.Text);
    hotkey.Combos.push_back(&combo);

    combo.OnChange = [this, &hotkey, &combo] {
        hotkey.Text = combo.Text();
        for (TV16Combo* other : hotkey.Combos) {
            if (other != &combo)
                other->SelectOrAdd(hotkey.Text);
        }
        Fire(OnChange);
    };
    // The focus also leaves and returns with the window's activation.
    combo.OnEnter = combo.OnDropDown = [this] { SetCaptureActive(true); };
    combo.OnCloseUp = [this, &combo] { SetCaptureActive(combo.Focused()); };
    combo.OnExit = [this] { EndCapture(); };
    return combo;
}

void THotkeyCombos::Gather(TDesktopToolsConfig& config) const
{
    for (size_t index = 0; index < m_hotkeys.size(); ++index)
        config.*HotkeyFields[index] = HotkeyFromDisplayText(m_hotkeys[index].Text);
}

void THotkeyCombos::SetCaptureActive(bool active)
{
    if (std::exchange(m_captureActive, active) != active)
        Fire(OnCaptureChanged);
}
