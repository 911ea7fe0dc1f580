#include "livestream/LoopbackHttp.h"

#include "platform/Handles.h"
#include "platform/Text.h"

#include <winhttp.h>

namespace {

void CloseInternet(HINTERNET handle)
{
    WinHttpCloseHandle(handle);
}

using TUniqueInternet = TUnique<HINTERNET, CloseInternet>;

bool SetOption(HINTERNET handle, DWORD option, DWORD value)
{
    return WinHttpSetOption(handle, option, &value, sizeof value);
}

std::string HeaderValue(HINTERNET exchange, DWORD header)
{
    DWORD bytes = 0;
    WinHttpQueryHeaders(exchange, header, nullptr, nullptr, &bytes, nullptr);
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    if (value.empty() || !WinHttpQueryHeaders(exchange, header, nullptr, value.data(), &bytes, nullptr))
        return {};
    return Narrow(value.c_str());
}

bool Send(HINTERNET exchange, const TLoopbackRequest& request)
{
    std::wstring headers;
    if (!request.BearerToken.empty())
        headers += Widen("Authorization: Bearer " + request.BearerToken + "\r\n");
    if (!request.ContentType.empty())
        headers += Widen("Content-Type: " + request.ContentType + "\r\n");
    const auto connectMs = static_cast<int>(request.ConnectTimeout.count());
    const auto ioMs = static_cast<int>(request.IoTimeout.count());
    const auto size = static_cast<DWORD>(request.Body.size());
    return WinHttpSetTimeouts(exchange, connectMs, connectMs, ioMs, ioMs) &&
           SetOption(exchange, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, ioMs) &&
           SetOption(exchange, WINHTTP_OPTION_DISABLE_FEATURE,
                     WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_KEEP_ALIVE | WINHTTP_DISABLE_COOKIES |
                         WINHTTP_DISABLE_AUTHENTICATION) &&
           WinHttpSendRequest(exchange, headers.empty() ? nullptr : headers.c_str(), static_cast<DWORD>(headers.size()),
                              size ? const_cast<char*>(request.Body.data()) : nullptr, size, size, 0);
}

std::optional<TLoopbackAnswer> Receive(HINTERNET exchange)
{
    if (!WinHttpReceiveResponse(exchange, nullptr))
        return std::nullopt;
    TLoopbackAnswer answer{.Status = ParseInt(HeaderValue(exchange, WINHTTP_QUERY_STATUS_CODE)).value_or(0),
                           .Location = HeaderValue(exchange, WINHTTP_QUERY_LOCATION)};
    char piece[8192];
    for (DWORD count = 0; WinHttpReadData(exchange, piece, sizeof piece, &count); answer.Body.append(piece, count)) {
        if (count == 0)
            return answer;
    }
    return std::nullopt;
}

} // namespace

std::optional<TLoopbackAnswer> SendLoopbackRequest(const TLoopbackRequest& request)
{
    const TUniqueInternet session{WinHttpOpen(L"Vendrel", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0)};
    if (!session)
        return std::nullopt;
    const TUniqueInternet server{
        WinHttpConnect(session.get(), L"127.0.0.1", static_cast<INTERNET_PORT>(request.Port), 0)};
    if (!server)
        return std::nullopt;
    const TUniqueInternet exchange{WinHttpOpenRequest(server.get(), Widen(request.Method).c_str(),
                                                      Widen(request.Target).c_str(), nullptr, nullptr, nullptr, 0)};
    return exchange && Send(exchange.get(), request) ? Receive(exchange.get()) : std::nullopt;
}
