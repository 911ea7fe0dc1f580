#include "shell/SingleInstance.h"

namespace {

constexpr auto MutexName = L"Local\\Vendrel.SingleInstance.v1";
constexpr auto EventName = L"Local\\Vendrel.OpenSettings.v1";

bool claimed = false;

} // namespace

bool ClaimSingleInstance(TUniqueHandle& mutex)
{
    mutex = TUniqueHandle{CreateMutexW(nullptr, TRUE, MutexName)};
    const bool another = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
    claimed = mutex && !another;
    return !another; // Without a mutex we run unguarded.
}

bool HoldsSingleInstance()
{
    return claimed;
}

TOpenSettingsRequests::TOpenSettingsRequests() : m_event(CreateEventW(nullptr, FALSE, FALSE, EventName)) {}

void TOpenSettingsRequests::Send()
{
    if (m_event) {
        AllowSetForegroundWindow(ASFW_ANY); // The user started us, so the right to come forward is ours to pass on.
        SetEvent(m_event.get());
    }
}

bool TOpenSettingsRequests::Take()
{
    return m_event && WaitForSingleObject(m_event.get(), 0) == WAIT_OBJECT_0;
}
