#include "platform/Errors.h"

#include "platform/Format.h"
#include "platform/Text.h"

#include <windows.h>

ESystemError::ESystemError(uint32_t code) : EUserError(SystemErrorText(code)), m_code(code) {}

std::string SystemErrorText(uint32_t code)
{
    wchar_t text[1024];
    const DWORD length = code == ERROR_SUCCESS // Some GDI calls fail without setting an error.
                             ? 0
                             : FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                              0, text, std::size(text), nullptr);
    return length ? Trim(Narrow({text, length})) : Format("系统调用失败（错误 {}）", code);
}

void ThrowLastError()
{
    const DWORD code = GetLastError(); // Before the exception is allocated, which may change it.
    throw ESystemError(code);
}

void CheckHResult(long result, std::string_view step)
{
    if (FAILED(result))
        throw EUserError(Format("{}失败（0x{:08X}）", step, static_cast<uint32_t>(result)));
}
