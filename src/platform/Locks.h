// Named mutexes that processes share, held for a scope.
#pragma once

#include "platform/Handles.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A mutex that this thread holds, and lets go of when the object goes. The thread may take it again meanwhile.
class [[nodiscard]] THeldMutex {
public:
    explicit THeldMutex(TUniqueHandle ownedMutex) : m_mutex(std::move(ownedMutex)) {}
    THeldMutex(THeldMutex&&) noexcept = default;
    THeldMutex& operator=(THeldMutex&&) = delete;
    ~THeldMutex()
    {
        if (m_mutex)
            ReleaseMutex(m_mutex.get());
    }

private:
    TUniqueHandle m_mutex;
};

// Creates the mutex when it is missing, and waits for it; nothing when the time is up. One whose holder ended without
// letting go is taken too, so what it guards must be whole at every step of its holders.
std::optional<THeldMutex> WaitForNamedMutex(const std::wstring& name, std::chrono::milliseconds timeout);

// The prefix and 16 upper-case hexadecimal digits of the 64-bit FNV-1a hash of the lower-cased path as UTF-16LE bytes:
// the name of a lock on that path.
std::wstring PathLockName(std::string_view prefix, std::string_view path);
