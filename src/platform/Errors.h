// Failures are exceptions whose what() is the message for the user, in UTF-8.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class EUserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Windows error code, with the system's text for it.
class ESystemError : public EUserError {
public:
    explicit ESystemError(uint32_t code);
    uint32_t Code() const { return m_code; }

private:
    uint32_t m_code;
};

std::string SystemErrorText(uint32_t code);

[[noreturn]] void ThrowLastError();

// For calls that fail with zero or null and set the last error.
template <class TResult>
TResult CheckWin32(TResult result)
{
    if (!result)
        ThrowLastError();
    return result;
}

// For a failed HRESULT, throws "<step>失败（0x<code>）".
void CheckHResult(long result, std::string_view step);
