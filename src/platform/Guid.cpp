#include "platform/Guid.h"

#include "platform/DateTime.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"

#include <objbase.h>

std::string NewGuidText()
{
    GUID guid;
    wchar_t text[39];
    if (FAILED(CoCreateGuid(&guid)) || !StringFromGUID2(guid, text, std::size(text)))
        throw EUserError("无法生成访问令牌");
    return Narrow(text);
}

std::string NewHexToken()
{
    auto text = NewGuidText();
    std::erase_if(text, [](char c) { return c == '{' || c == '}' || c == '-'; });
    return text;
}

std::string NewAccessToken()
{
    return AsciiLower(NewHexToken());
}

std::string NewMediaFileName(std::string_view prefix, std::string_view extension)
{
    return Format("{}{}-{}{}", prefix, FileTimeStamp(NowLocal()), NewHexToken().substr(0, 6), extension);
}

bool IsMediaFileName(std::string_view name, std::string_view prefix, std::string_view extension)
{
    constexpr std::string_view Shape = "00000000-000000-XXXXXX"; // 0 a digit, X an upper-case hexadecimal one.
    if (name.size() != prefix.size() + Shape.size() + extension.size() || !name.starts_with(prefix) ||
        !name.ends_with(extension))
        return false;
    const auto stamp = name.substr(prefix.size(), Shape.size());
    for (size_t index = 0; index < Shape.size(); ++index) {
        const char c = stamp[index];
        const bool digit = c >= '0' && c <= '9';
        const bool fits = Shape[index] == '-'   ? c == '-'
                          : Shape[index] == '0' ? digit
                                                : digit || (c >= 'A' && c <= 'F');
        if (!fits)
            return false;
    }
    return true;
}
