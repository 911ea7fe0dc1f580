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
