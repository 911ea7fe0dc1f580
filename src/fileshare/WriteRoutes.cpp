#include "fileshare/WriteRoutes.h"

#include "fileshare/TemporaryUpload.h"
#include "platform/Percent.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace {

using namespace HttpStatus;

constexpr std::string_view JsonHeader = "Content-Type: application/json; charset=utf-8\r\n";

struct TSwitches {
    bool Upload = false;
    bool Chat = false;
};

// A request's leave to write, which lasts until the user flips one of the switches that it needs.
class TWritePermit {
public:
    // Refuses a request that does not come from one of our pages, or whose switches are off.
    TWritePermit(const TShareExchange& exchange, TSwitches needed)
        : m_share(exchange.Share), m_needed(needed), m_upload(m_share.GetUploadState()), m_chat(m_share.GetChatState())
    {
        const auto& request = exchange.Request;
        Require(request.Header("x-csrf-token") == m_share.CsrfToken() &&
                    request.Header("origin") == Format("http://{}", request.Header("host")) && Holds(),
                Forbidden);
    }

    bool Holds() const
    {
        return (!m_needed.Upload || (m_upload && m_share.IsUploadStillAllowed(*m_upload))) &&
               (!m_needed.Chat || (m_chat && m_share.IsChatStillEnabled(*m_chat)));
    }

    // Refuses the request if it has been revoked; otherwise it cannot be while the result lives.
    [[nodiscard]] auto Lock() const
    {
        auto lock = m_share.LockState();
        Require(Holds(), Forbidden);
        return lock;
    }

private:
    const TNativeShare& m_share;
    TSwitches m_needed;
    std::optional<TNativeShare::TGeneration> m_upload, m_chat;
};

// Gives "since".
std::optional<int64_t> ParseChatQuery(std::string_view query)
{
    auto items = ParseQuery(query);
    if (!items)
        return std::nullopt;
    const auto& since = items->try_emplace("since", "0").first->second;
    return items->size() == 2 ? ParseDigits(since) : std::nullopt;
}

// Gives the sender's chat name.
std::optional<std::string> ParseAttachmentQuery(std::string_view query)
{
    const auto items = ParseQuery(query);
    if (!items || items->size() != 2 || !items->contains("name"))
        return std::nullopt;
    std::string name;
    try {
        name = PercentDecode(ReplaceAll(items->at("name"), "+", " "));
    } catch (const EUserError&) {
        return std::nullopt; // A broken escape.
    }
    return ValidChatName(name) ? std::optional{std::move(name)} : std::nullopt;
}

// Hands the body over chunk by chunk.
void ReceiveBody(TShareClient& client, const TWritePermit& permit, size_t length, std::chrono::milliseconds allowedTime,
                 const std::function<void(std::string_view)>& take)
{
    const auto deadline = TickCount() + allowedTime;
    std::vector<char> buffer(std::min(length, TransferChunkSize));
    while (length != 0) {
        const auto chunk = client.ShareReceive({buffer.data(), std::min(length, buffer.size())}, deadline,
                                               [&] { return permit.Holds(); });
        take(chunk);
        length -= chunk.size();
    }
}

std::string PostChatMessage(const TShareExchange& exchange)
{
    constexpr auto PostTime = 10s;
    const auto& [share, client, request] = exchange;
    const TWritePermit permit{exchange, {.Chat = true}};
    Require(SameText(Trim(Split(request.Header("content-type"), ';').front()), "application/json"), BadRequest);
    Require(request.Header("transfer-encoding").empty(), BadRequest);
    const auto length = ParseInt64(request.Header("content-length")).value_or(0);
    Require(length >= 1, BadRequest);
    Require(length <= LargestChatPost, ContentTooLarge);

    std::string body;
    ReceiveBody(client, permit, length, PostTime, [&](std::string_view chunk) { body += chunk; });
    const auto lock = permit.Lock();
    auto message = share.Chat().PostJson(body);
    Require(message.has_value(), BadRequest);
    return std::move(*message);
}

struct TUpload {
    std::string Name;
    int64_t Length = 0;
    std::optional<std::string> Sender; // Of an attachment.
};

TUpload CheckUpload(const THttpRequest& request, const std::string& name, const TSharedPath& target)
{
    TUpload upload{name, ParseInt64(request.Header("content-length")).value_or(-1)};
    if (request.HasQueryItem(AttachmentQueryItem)) {
        upload.Sender = ParseAttachmentQuery(request.Query);
        Require(upload.Sender && ValidChatFileName(name), BadRequest);
    } else {
        Require(request.Query.empty() && ValidUploadName(name), BadRequest);
    }
    // Before a byte of the body is read: it could not be stored.
    Require(FitsPathLimit(target.Full, false), BadRequest);
    Require(upload.Length >= 0 && upload.Length <= LargestUpload, ContentTooLarge);
    Require(request.Header("transfer-encoding").empty(), BadRequest);
    return upload;
}

// Gives the reply's body. The file has its name only once it is whole.
std::string StoreUpload(const TShareExchange& exchange, const TWritePermit& permit, const TUpload& upload)
try {
    constexpr auto UploadTime = 5min;
    const auto root = exchange.Share.Config().Root;
    TTemporaryUpload file{root};
    ReceiveBody(exchange.Client, permit, upload.Length, UploadTime, [&](std::string_view chunk) {
        const auto lock = permit.Lock();
        file.Write(chunk);
    });
    file.FlushAndClose();

    const auto lock = permit.Lock();
    const auto target = ResolveInsideRoot(root, upload.Name);
    Require(target && file.MoveTo(target->Full), Conflict);
    if (!upload.Sender)
        return "已上传";
    auto message = exchange.Share.Chat().AddAttachment(*upload.Sender, upload.Name, upload.Length);
    Require(message.has_value(), InternalServerError);
    return std::move(*message);
} catch (const EUserError&) {
    throw ERequestRefused{InternalServerError}; // Our disk or settings file failed, not the request.
}

} // namespace

void HandleChatRequest(const TShareExchange& exchange)
{
    const auto& [share, client, request] = exchange;
    Require(request.Target == "/", NotFound);
    const auto since = ParseChatQuery(request.Query);
    Require(since.has_value(), BadRequest);
    if (request.Method == "GET")
        return client.SendShareReply(
            Ok, share.Chat().ListJson(*since, share.GetUploadAllowed(), share.GetChatEnabled()), JsonHeader);
    Require(request.Method == "POST", MethodNotAllowed);
    client.SendShareReply(Created, PostChatMessage(exchange), JsonHeader);
}

void HandleUploadRequest(const TShareExchange& exchange, const std::string& name, const TSharedPath& target)
{
    const TWritePermit permit{exchange, {.Upload = true, .Chat = exchange.Request.HasQueryItem(AttachmentQueryItem)}};
    const auto upload = CheckUpload(exchange.Request, name, target);
    Require(!FileExists(target.Full) && !FolderExists(target.Full), Conflict);
    exchange.Client.SendShareReply(Created, StoreUpload(exchange, permit, upload),
                                   upload.Sender ? JsonHeader : PlainTextHeader);
}
