#include "shell/SingleInstance.h"

namespace {

constexpr auto MutexName = L"Local\\Vendrel.SingleInstance.v1";
constexpr auto EventName = L"Local\\Vendrel.OpenSettings.v1";

} // namespace

bool ClaimSingleInstance(TUniqueHandle& mutex)
{
    mutex = TUniqueHandle{CreateMutexW(nullptr, TRUE, MutexName)};
    return !mutex || GetLastError() != ERROR_ALREADY_EXISTS; // Without a mutex we run unguarded.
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
