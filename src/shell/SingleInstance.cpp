#include "shell/SingleInstance.h"

#include "platform/Locks.h"

#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr auto MutexName = L"Local\\Vendrel.SingleInstance.v1";
constexpr auto EventName = L"Local\\Vendrel.OpenSettings.v1";
constexpr auto ExitingName = L"Local\\Vendrel.Exiting.v1";
// Held while a launch decides whether to ask the running instance, and while that one begins to exit: so a launch
// either asks before the exit has begun, and is answered, or sees the exit and waits.
constexpr auto HandOffName = L"Local\\Vendrel.InstanceHandOff.v1";
constexpr auto HandOffTimeout = 10s;     // It is held for a moment only.
constexpr auto ExitPollInterval = 100ms; // Another launch that waits may have become the instance meanwhile.
constexpr auto AnswerPollInterval = 50ms;
constexpr auto AnswerTimeout =
    10s; // A running instance takes requests on its 100 ms tick; one that hangs is not waited for.

bool Acquire(HANDLE mutex, std::chrono::milliseconds timeout)
{
    const DWORD result = WaitForSingleObject(mutex, static_cast<DWORD>(timeout.count()));
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED; // Abandoned: the instance ended without letting go.
}

// Whether a request is still waiting to be taken. Looking takes it, so it is made again at once; the instance takes
// requests on its ticks, and an exit waits for the hand-off that the caller holds.
bool IsStillAsked(HANDLE requests)
{
    if (WaitForSingleObject(requests, 0) != WAIT_OBJECT_0)
        return false;
    SetEvent(requests);
    return true;
}

bool IsExiting()
{
    const TUniqueHandle exiting{OpenEventW(SYNCHRONIZE, FALSE, ExitingName)};
    return exiting && WaitForSingleObject(exiting.get(), 0) == WAIT_OBJECT_0;
}

bool claimed = false;

} // namespace

TSingleInstance::TSingleInstance() : m_requests(CreateEventW(nullptr, FALSE, FALSE, EventName)) {}

TSingleInstance::~TSingleInstance()
{
    if (m_owner)
        ReleaseMutex(m_instance.get());
    m_instance.reset();
}

bool TSingleInstance::Claim(bool askToOpenSettings)
{
    m_instance = TUniqueHandle{CreateMutexW(nullptr, FALSE, MutexName)};
    if (!m_instance)
        return m_running = true; // Without the mutex we run unguarded.
    const bool asks = askToOpenSettings && m_requests;
    std::optional<std::chrono::steady_clock::time_point> askedAt;
    for (;;) {
        {
            const auto handOff = WaitForNamedMutex(HandOffName, HandOffTimeout);
            if (Acquire(m_instance.get(), 0ms))
                return BecomeInstance();
            // While this launch is there, an exit that begins makes it the next instance, with its request still set
            // if nobody took it: so a launch is never lost in the moment between asking and being answered.
            if (!handOff || !IsExiting()) {
                if (!asks)
                    return false;
                if (!askedAt) {
                    AllowSetForegroundWindow(ASFW_ANY); // The user started us, so the right to come forward is ours.
                    SetEvent(m_requests.get());
                    askedAt = std::chrono::steady_clock::now();
                } else if (!IsStillAsked(m_requests.get()) ||
                           std::chrono::steady_clock::now() - *askedAt > AnswerTimeout) {
                    return false;
                }
            }
        }
        if (Acquire(m_instance.get(), askedAt ? AnswerPollInterval : ExitPollInterval))
            return BecomeInstance();
    }
}

bool TSingleInstance::BecomeInstance()
{
    m_owner = m_running = claimed = true;
    // The last instance's event may still be open, and set.
    m_exiting = TUniqueHandle{CreateEventW(nullptr, TRUE, FALSE, ExitingName)};
    if (m_exiting)
        ResetEvent(m_exiting.get());
    return true;
}

bool TSingleInstance::TakeOpenSettingsRequest()
{
    return m_running && !m_exitBegun && m_requests && WaitForSingleObject(m_requests.get(), 0) == WAIT_OBJECT_0;
}

bool HoldsSingleInstance()
{
    return claimed;
}

void TSingleInstance::BeginExit()
{
    if (!m_owner || std::exchange(m_exitBegun, true))
        return;
    const auto handOff = WaitForNamedMutex(HandOffName, HandOffTimeout);
    if (m_exiting)
        SetEvent(m_exiting.get());
}
