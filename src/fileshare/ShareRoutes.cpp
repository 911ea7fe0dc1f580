#include "fileshare/ShareRoutes.h"

#include "fileshare/BidiText.h"
#include "fileshare/FileKinds.h"
#include "fileshare/FolderPage.h"
#include "fileshare/ShareAddresses.h"
#include "fileshare/ShareHosts.h"
#include "fileshare/ShareQR.h"
#include "fileshare/WriteRoutes.h"
#include "platform/Percent.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

using namespace HttpStatus;

constexpr std::string_view QRCodeQuery = "im=qrcode";
constexpr std::string_view PreviewQuery = "preview=1";

// What a request reads, open, once it is known to be what a folder page lists under that name.
struct TServedItem {
    TUniqueHandle Handle;
    bool IsFolder = false;
};

TServedItem OpenServedItem(const TNativeShare& share, const TSharedPath& path)
{
    Require(FitsPathLimit(path.Full, false), Forbidden);
    const DWORD attributes = GetFileAttributesW(Widen(path.Full).c_str());
    Require(attributes != INVALID_FILE_ATTRIBUTES, NotFound);
    // A folder is opened only to learn its name, and so hinders nobody's work in it.
    const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    const DWORD access = isFolder ? 0 : GENERIC_READ;
    const DWORD sharing = isFolder ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ;
    const DWORD flags =
        FILE_FLAG_OPEN_REPARSE_POINT | (isFolder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_FLAG_SEQUENTIAL_SCAN);
    TServedItem item{
        TUniqueHandle{CreateFileW(Widen(path.Full).c_str(), access, sharing, nullptr, OPEN_EXISTING, flags, nullptr)},
        isFolder};
    BY_HANDLE_FILE_INFORMATION opened;
    // What was looked at may have been swapped for something else, or for a link, before it was opened.
    Require(item.Handle && GetFileInformationByHandle(item.Handle.get(), &opened) &&
                ((opened.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == isFolder,
            NotFound);
    Require(!(opened.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT), Forbidden);
    Require(IsOpenedAsNamed(item.Handle.get(), path, share.Config().Root) && FitsPathLimit(path.Full, isFolder),
            Forbidden);
    return item;
}

void ServeQRCode(const TShareExchange& exchange, const TSharedPath& folder)
{
    Require(exchange.Request.Query == QRCodeQuery, BadRequest);
    Require(exchange.Request.Method == "GET", MethodNotAllowed);
    Require(OpenServedItem(exchange.Share, folder).IsFolder, NotFound);
    std::string svg;
    try {
        svg = ShareQRSvg(exchange.Share.UrlForPath(folder.Relative));
    } catch (const std::exception&) {
        throw ERequestRefused{InternalServerError};
    }
    exchange.Client.SendShareReply(Ok, svg,
                                   "Content-Type: image/svg+xml; charset=utf-8\r\n"
                                   "Content-Security-Policy: default-src 'none'; sandbox\r\n");
}

void ServeFolder(const TShareExchange& exchange, const TSharedPath& folder)
{
    const auto& [share, client, request] = exchange;
    Require(request.Query != PreviewQuery, Forbidden);
    auto entries = ListFolder(folder.Full);
    std::erase_if(entries, [&](const auto& entry) { return !IsListed(entry, folder.Full); });
    client.SendShareReply(
        Ok,
        BuildSharePage(folder.Relative, share.CsrfToken(), entries, share.GetUploadAllowed(), share.GetChatEnabled()),
        "Content-Type: text/html; charset=utf-8\r\n"
        "Content-Security-Policy: default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
        "img-src 'self'; connect-src 'self'\r\n");
}

void ServeFile(const TShareExchange& exchange, const TSharedPath& path, HANDLE file)
{
    const auto& [share, client, request] = exchange;
    LARGE_INTEGER size;
    Require(GetFileSizeEx(file, &size), InternalServerError);
    const bool preview = request.Query == PreviewQuery;
    const auto type = preview ? ShareImageMimeType(path.Full) : "application/octet-stream";
    Require(!type.empty(), Forbidden);

    const auto head = Format("HTTP/1.1 200 OK\r\n"
                             "Connection: close\r\n"
                             "Content-Type: {}\r\n"
                             "X-Content-Type-Options: nosniff\r\n"
                             "Referrer-Policy: no-referrer\r\n"
                             "Content-Disposition: {}; filename*=UTF-8''{}\r\n"
                             "Content-Length: {}\r\n\r\n",
                             type, preview ? "inline" : "attachment",
                             PercentEncodePath(ShowBidiControls(FileNameOf(path.Full))), size.QuadPart);
    if (!client.ShareSendAll(head) || request.Method == "HEAD")
        return;
    std::vector<char> chunk(TransferChunkSize);
    for (DWORD count; ReadFile(file, chunk.data(), chunk.size(), &count, nullptr) && count != 0;) {
        if (!client.ShareSendAll({chunk.data(), count}))
            return;
    }
}

// Before anything else, so that a page of another site that reaches us under its own name learns nothing.
void CheckHost(const TNativeShare& share, const TShareClient& client, std::string_view host)
{
    Require(!host.empty(), BadRequest);
    const auto config = share.Config();
    const TShareHosts hosts{.ListenAddress = config.Address,
                            .Port = config.Port,
                            .ComputerName = ComputerHostName(),
                            .ArrivedAt = client.ArrivedAt(),
                            .LocalAddresses = ListLocalIPv4Addresses};
    Require(IsShareHost(host, hosts), Forbidden);
}

} // namespace

void HandleShareRequest(TNativeShare& share, TShareClient& client)
{
    const auto request = ParseRequestHead(client.ReceiveHead());
    Require(request.has_value(), BadRequest);
    CheckHost(share, client, request->Header("host"));
    const TShareExchange exchange{share, client, *request};
    if (request->HasQueryItem(ChatQueryItem))
        return HandleChatRequest(exchange);
    Require(request->Method == "PUT" || !request->HasQueryItem(AttachmentQueryItem), MethodNotAllowed);

    const auto asSent = PercentDecode(std::string_view{request->Target}.substr(1));
    const auto path = ResolveInsideRoot(share.Config().Root, asSent);
    Require(path.has_value(), Forbidden);
    // An upload names what is not there yet, and checks its name itself.
    Require(request->Method == "PUT" || HasShareableNames(*path), Forbidden);
    if (request->HasQueryItem(QRCodeQuery))
        return ServeQRCode(exchange, *path);
    if (request->Method == "PUT")
        return HandleUploadRequest(exchange, asSent, *path);
    Require(request->Method == "GET" || request->Method == "HEAD", MethodNotAllowed);
    const auto item = OpenServedItem(share, *path);
    if (item.IsFolder)
        ServeFolder(exchange, *path);
    else
        ServeFile(exchange, *path, item.Handle.get());
}
