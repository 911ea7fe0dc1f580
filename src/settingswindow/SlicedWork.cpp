#include "settingswindow/SlicedWork.h"

#include "forms/Window.h"
#include "platform/Errors.h"

namespace {

constexpr SIZE_T FiberStackBytes = 4 << 20; // As much as a thread of ours.

thread_local TSlicedWork* running = nullptr;
thread_local void* threadFiber = nullptr; // The thread's own, made from it on first use.

} // namespace

TSlicedWork::TSlicedWork(std::function<void()> work) : m_work(std::move(work))
{
    m_fiber = CheckWin32(CreateFiberEx(0, FiberStackBytes, FIBER_FLAG_FLOAT_SWITCH, Run, this));
}

TSlicedWork::~TSlicedWork()
{
    try {
        Finish();
    } catch (const std::exception&) {
        // Nobody waits for this work any more; it undid itself as it failed.
    }
    DeleteFiber(m_fiber);
}

bool TSlicedWork::Resume(std::chrono::microseconds budget)
{
    if (m_done || m_running) // Running: a message loop inside the work has come back here.
        return m_done;
    if (!threadFiber)
        threadFiber = CheckWin32(ConvertThreadToFiberEx(nullptr, FIBER_FLAG_FLOAT_SWITCH));
    using TClock = std::chrono::steady_clock;
    m_turnEnds = budget == std::chrono::microseconds::max() ? TClock::time_point::max() : TClock::now() + budget;
    m_caller = running ? running->m_fiber : threadFiber;
    m_procedureDepth = TWindow::ProcedureDepth();
    m_running = true;
    TSlicedWork* const outer = std::exchange(running, this);
    auto* const previousHook = std::exchange(TWindow::PausePoint, &GiveWay);
    SwitchToFiber(m_fiber);
    TWindow::PausePoint = previousHook;
    running = outer;
    m_running = false;
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    return m_done;
}

void CALLBACK TSlicedWork::Run(void* self)
{
    auto& work = *static_cast<TSlicedWork*>(self);
    try {
        work.m_work();
    } catch (...) {
        work.m_failure = std::current_exception(); // Exceptions cannot cross from one fiber to another.
    }
    work.m_done = true;
    for (;;) // A fiber's function must never return: that would end the thread.
        SwitchToFiber(work.m_caller);
}

void TSlicedWork::GiveWay()
{
    TSlicedWork* work = running;
    // Not from inside a message that the work's own windows are handling, such as the creation of one of them.
    if (!work || TWindow::ProcedureDepth() != work->m_procedureDepth ||
        std::chrono::steady_clock::now() < work->m_turnEnds)
        return;
    SwitchToFiber(work->m_caller);
}
