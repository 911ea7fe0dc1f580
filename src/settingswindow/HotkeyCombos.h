// The choice boxes of the six global hot keys. Each key has two, on its tool's page and on the shortcuts page.
#pragma once

#include "settings/ToolSettings.h"
#include "uikit/V16Combo.h"

class THotkeyCombos {
public:
    enum class TPlace { ToolPage, ShortcutsPage };

    explicit THotkeyCombos(const TDesktopToolsConfig& config);

    // In design values. It shows the same choice as the key's other box, now and later.
    TV16Combo& AddCombo(TWinControl& parent, TPoint at, THotkeyField field, TPlace place);
    // Writes the six choices.
    void Gather(TDesktopToolsConfig& config) const;

    // A box has the focus in the active window, so the keys pressed are meant for it.
    bool CaptureActive() const { return m_captureActive; }
    void EndCapture() { SetCaptureActive(false); }

    TNotifyEvent OnChange, OnCaptureChanged;

private:
    struct THotkey {
        std::string Text;
        std::vector<TV16Combo*> Combos;
    };

    void SetCaptureActive(bool active);

    std::array<THotkey, HotkeyFields.size()> m_hotkeys;
    bool m_captureActive = false;
};
