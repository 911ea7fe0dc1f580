#include "forms/Timer.h"

#include "forms/Application.h"
#include "platform/Errors.h"

#include <map>

namespace {

// Ids are never used again, so the late tick of a stopped timer reaches nobody.
UINT_PTR lastId = 0;
std::map<UINT_PTR, TTimer*> runningTimers;
std::set<const TTimer*> timersInHandler;

} // namespace

TTimer::TTimer(std::chrono::milliseconds interval, TNotifyEvent onTimer)
    : m_interval(interval), m_onTimer(std::move(onTimer))
{}

TTimer::~TTimer()
{
    SetEnabled(false);
    timersInHandler.erase(this);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    if (enabled) {
        runningTimers[m_id = ++lastId] = this;
        Start();
    } else {
        KillTimer(Application().Handle(), m_id);
        runningTimers.erase(std::exchange(m_id, 0));
    }
}

void TTimer::SetInterval(std::chrono::milliseconds interval)
{
    m_interval = interval;
    if (Enabled())
        Start();
}

void TTimer::Start()
{
    CheckWin32(SetTimer(Application().Handle(), m_id, static_cast<UINT>(m_interval.count()), Tick));
}

void TTimer::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = runningTimers.find(id);
    if (found == runningTimers.end() || !timersInHandler.insert(found->second).second)
        return;
    const TTimer* timer = found->second;
    RunHandler(THandlerKind::Recurring, [timer] { Fire(timer->m_onTimer); });
    timersInHandler.erase(timer);
}
