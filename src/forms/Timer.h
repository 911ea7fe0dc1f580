// A timer of the GUI thread.
#pragma once

#include "platform/Event.h"

#include <windows.h>

#include <chrono>

// Stopped at first. It does not tick again while its handler is running, and the handler may destroy it.
class TTimer {
public:
    TTimer(std::chrono::milliseconds interval, TNotifyEvent onTimer);
    TTimer(const TTimer&) = delete;
    ~TTimer();

    bool Enabled() const { return m_id != 0; }
    void SetEnabled(bool enabled);
    // A running timer starts its interval anew.
    void SetInterval(std::chrono::milliseconds interval);

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
    void Start();

    std::chrono::milliseconds m_interval;
    TNotifyEvent m_onTimer;
    UINT_PTR m_id = 0;
};
