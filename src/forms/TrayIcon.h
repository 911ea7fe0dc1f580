// The application's icon in the notification area.
#pragma once

#include "forms/Menu.h"
#include "forms/Timer.h"
#include "forms/Window.h"
#include "platform/Handles.h"

#include <shellapi.h>

// It comes back after the shell restarts, and keeps trying while the shell is not up yet.
class TTrayIcon {
public:
    explicit TTrayIcon(TPopupMenu& menu);
    ~TTrayIcon();

    void SetVisible(bool visible);
    void SetHint(const std::string& hint);
    void ShowBalloon(const std::string& title, const std::string& text);

    TNotifyEvent OnClick;

private:
    std::optional<LRESULT> HandleMessage(const TMessage& message);
    NOTIFYICONDATAW Describe(UINT flags) const;
    void AddToShell();

    TPopupMenu& m_menu;
    TUniqueIcon m_icon;
    std::string m_hint;
    bool m_visible = false;
    TTimer m_retryTimer;
    THiddenWindow m_window;
};
