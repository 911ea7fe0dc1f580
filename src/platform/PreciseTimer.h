// Sleeping accurately enough to pace video frames; Sleep moves in steps of about 16 ms.
#pragma once

#include "platform/Handles.h"

#include <chrono>

class TPreciseTimer {
public:
    using TClock = std::chrono::steady_clock; // The performance counter.

    TPreciseTimer();
    void SleepFor(TClock::duration duration);

private:
    TUniqueHandle m_timer;
};
