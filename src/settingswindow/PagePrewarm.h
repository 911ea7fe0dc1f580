// Builds the pages that have not been shown yet while the user is idle, so that they open at once.
#pragma once

#include "forms/Timer.h"

// No input for two seconds, and none waiting.
bool UserIdle();

class TPagePrewarm {
public:
    // prepareNext builds one page, and gives false when none was left.
    explicit TPagePrewarm(std::function<bool()> prepareNext);

    void Start() { m_timer.SetEnabled(true); }
    void Stop() { m_timer.SetEnabled(false); }

private:
    void Tick();

    std::function<bool()> m_prepareNext;
    TTimer m_timer;
};
