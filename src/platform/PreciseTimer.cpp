#include "platform/PreciseTimer.h"

#include "platform/Errors.h"

TPreciseTimer::TPreciseTimer()
{
    constexpr DWORD HighResolution = 0x2; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, from Windows 10 1803 on.
    m_timer = TUniqueHandle{CreateWaitableTimerExW(nullptr, nullptr, HighResolution, TIMER_ALL_ACCESS)};
    if (!m_timer)
        m_timer = TUniqueHandle{CheckWin32(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS))};
}

void TPreciseTimer::SleepFor(TClock::duration duration)
{
    using TTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    if (duration <= duration.zero())
        return;
    const LARGE_INTEGER due{.QuadPart = -std::chrono::ceil<TTicks>(duration).count()}; // Negative: from now.
    CheckWin32(SetWaitableTimer(m_timer.get(), &due, 0, nullptr, nullptr, FALSE));
    WaitForSingleObject(m_timer.get(), INFINITE);
}
