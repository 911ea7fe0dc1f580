// The live settings page, with the stream's status and its start and stop button.
#pragma once

#include "settingswindow/CardPage.h"
#include "settingswindow/LiveControl.h"

class TLivePage : public TCardPage {
public:
    // liveButton lies in the window's header; the page keeps its caption.
    TLivePage(TWinControl& parent, const TDesktopToolsConfig& config, THotkeyCombos& hotkeys, TV16Button& liveButton);

    void Gather(TDesktopToolsConfig& config) const override;
    void ShowState(const TLiveControlState& state);

    TNotifyEvent OnCopyUrl;

private:
    TV16NumberEdit& AddNumberRow(TV16Card& card, int row, const std::string& caption, int value, TValueRange range);

    TV16Button& m_liveButton;
    TV16NumberEdit *m_portEdit, *m_maxViewersEdit, *m_fpsEdit, *m_qualityEdit;
    TLabel* m_statusLabel;
    TEdit* m_urlEdit;
    TV16Button* m_copyButton;
};
