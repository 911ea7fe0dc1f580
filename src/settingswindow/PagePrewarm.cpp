#include "settingswindow/PagePrewarm.h"

using namespace std::chrono_literals;

namespace {

constexpr auto WorkingInterval = 25ms;
constexpr auto WaitingInterval = 250ms;
constexpr DWORD IdleAfterMs = 2000;

} // namespace

bool UserIdle()
{
    LASTINPUTINFO input{.cbSize = sizeof input};
    return GetLastInputInfo(&input) && GetTickCount() - input.dwTime >= IdleAfterMs &&
           HIWORD(GetQueueStatus(QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON)) == 0;
}

TPagePrewarm::TPagePrewarm(std::function<bool()> prepareNext)
    : m_prepareNext(std::move(prepareNext)), m_timer(WorkingInterval, [this] { Tick(); })
{}

void TPagePrewarm::Tick()
{
    const bool idle = UserIdle();
    m_timer.SetInterval(idle ? WorkingInterval : WaitingInterval);
    try {
        if (idle && !m_prepareNext())
            Stop();
    } catch (const std::exception&) {
        Stop(); // Nobody asked for this page. It is built again, and reports its failure, when somebody does.
    }
}
