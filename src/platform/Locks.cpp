#include "platform/Locks.h"

#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"

std::optional<THeldMutex> WaitForNamedMutex(const std::wstring& name, std::chrono::milliseconds timeout)
{
    TUniqueHandle mutex{CheckWin32(CreateMutexW(nullptr, FALSE, name.c_str()))};
    switch (WaitForSingleObject(mutex.get(), static_cast<DWORD>(timeout.count()))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        return THeldMutex{std::move(mutex)};
    case WAIT_TIMEOUT:
        return std::nullopt;
    default:
        ThrowLastError();
    }
}

std::wstring PathLockName(std::string_view prefix, std::string_view path)
{
    auto lower = Widen(path);
    CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    const std::string_view bytes{reinterpret_cast<const char*>(lower.data()), lower.size() * sizeof(wchar_t)};
    return Widen(Format("{}{:016X}", prefix, Fnv1a64(bytes)));
}
