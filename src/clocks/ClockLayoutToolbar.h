// The bar that floats over the layout editor: the monitor, the selected clock's scale, save and cancel.
#pragma once

#include "platform/Screen.h"
#include "uikit/V16Pages.h"

class TClockLayoutToolbar : public TPanel {
public:
    // The buttons end the form's modal state.
    TClockLayoutToolbar(TWinControl& parent, std::span<const TMonitor> monitors);

    // At the top of its parent, or at the bottom when it would cover the selected clock.
    void Place(const std::optional<TRect>& selectedClock);
    void ShowScale(std::optional<int> percent);

    TV16Combo& MonitorChoice;

private:
    TLabel& m_scaleLabel;
    TV16Button &m_saveButton, &m_cancelButton;
};
