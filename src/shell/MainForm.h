// The main form. It is never shown: it owns the tray icon, the tools and the 100 ms tick, and gets the hot keys.
#pragma once

#include "forms/Form.h"
#include "forms/TrayIcon.h"
#include "settings/ClockConfig.h"
#include "shell/DesktopTools.h"
#include "shell/SingleInstance.h"

class TCountdownForm : public TForm {
public:
    explicit TCountdownForm(TSingleInstance& instance);

private:
    LRESULT WndProc(const TMessage& message) override;
    void BuildTrayMenu();
    void RefreshMenuCaptions();
    void TrayIconClick();
    void ShowTrayBalloon(const std::string& text);
    void TimerTick();
    void UpdateCountdown();
    void QuitApplication();
    [[noreturn]] void EndWithSession();

    TClockConfig m_config = LoadClockConfig();
    TWorkStatus m_status = TWorkStatus::BeforeWork;
    std::chrono::milliseconds m_nextHintTick{};
    std::optional<std::chrono::milliseconds> m_lastTrayClickTick;
    bool m_firstTick = true;
    bool m_quitPending = false;

    TSingleInstance& m_instance;
    TPopupMenu m_trayMenu;
    TMenuItem *m_screenshotItem = nullptr, *m_recordingItem = nullptr, *m_liveItem = nullptr;
    TTrayIcon m_trayIcon{m_trayMenu};
    std::unique_ptr<TDesktopTools> m_tools;
    TTimer m_timer;
};
