// The dark bar docked to a region frame. It shows what it is told, and reports clicks.
#pragma once

#include "capture/CaptureIconButton.h"
#include "forms/Panels.h"
#include "recorder/FrameActions.h"
#include "recorder/FrameMenus.h"
#include "recorder/RegionAccessory.h"

struct TToolbarState {
    std::string StartCaption;
    bool Running = false; // The start button is a stop button.
    bool StartEnabled = true;
    bool PauseEnabled = true;
    bool RegionEditable = true;
    bool HasLiveUrl = false;
    std::string Status; // For the size label's hint.
};

class TFrameToolbar : public TRegionAccessory {
public:
    TFrameToolbar(TForm& frame, TFrameKind kind);

    // Docks the bar to the region and places its controls; those that can be spared go when the monitor is too narrow.
    void Arrange(const TRect& region, int dpi);
    void ShowState(const TToolbarState& state);

    std::string StartCaption() const { return m_startButton.Text(); }
    TControl& SizeLabel() { return m_sizeLabel; }
    bool IsOverMenuButton(TPoint screenPoint) const;

    TFrameActionEvent OnAction;
    std::function<void(TFrameMenu menu, TPoint at)> OnMenu;
    TNotifyEvent OnStart, OnPause;

private:
    TCaptureIconButton& AddButton(const char* name, TCaptureIconId icon, const char* hint, TNotifyEvent onClick);
    TCaptureIconButton& AddActionButton(const char* name, TCaptureIconId icon, const char* hint, TFrameAction action);
    TCaptureIconButton& AddMenuButton(const char* name, TCaptureIconId icon, const char* hint, TFrameMenu menu);
    int CaptionWidth(const TControl& button, int padding, int narrowest) const;
    void UpdateSizeHint();

    const bool m_live;
    std::string m_status;
    TCaptureIconButton &m_menuButton, &m_reselectButton, &m_sizeButton, &m_opacityButton, &m_fullScreenButton;
    TLabel& m_sizeLabel;
    TCaptureIconButton &m_startButton, &m_pauseButton, &m_copyUrlButton, &m_captureButton, &m_drawButton,
        &m_closeButton;
};
