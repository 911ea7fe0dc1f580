// Runs a long piece of work on the GUI thread in turns, so that input is answered between them. The work runs on a
// fiber of the thread, and gives way at the windows' pause points once its turn has lasted long enough.
#pragma once

#include <chrono>
#include <exception>
#include <functional>

class TSlicedWork {
public:
    explicit TSlicedWork(std::function<void()> work);
    TSlicedWork(const TSlicedWork&) = delete;
    // Finishes the work first: what it has half built must not be left so.
    ~TSlicedWork();

    // Runs the work on until it is done, or until the budget has passed at a pause point. True when done; the work's
    // exception comes out here.
    bool Resume(std::chrono::microseconds budget);
    void Finish() { Resume(std::chrono::microseconds::max()); }
    bool Done() const { return m_done; }

private:
    static void CALLBACK Run(void* self);
    static void GiveWay();

    std::function<void()> m_work;
    void* m_fiber = nullptr;
    void* m_caller = nullptr;
    std::chrono::steady_clock::time_point m_turnEnds;
    std::exception_ptr m_failure;
    int m_procedureDepth = 0; // At the turn's start.
    bool m_done = false, m_running = false;
};
