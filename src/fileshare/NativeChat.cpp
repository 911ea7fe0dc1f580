#include "fileshare/NativeChat.h"

#include "fileshare/SharePaths.h"
#include "platform/Percent.h"
#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Json.h"
#include "platform/Text.h"

namespace {

constexpr size_t KeptMessages = 200;
constexpr size_t LongestName = 24;
constexpr size_t LongestText = 1000;
constexpr size_t LongestFileName = 255;

bool IsChatBlank(wchar_t c)
{
    constexpr std::wstring_view OtherBlanks = L"\x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000\xFEFF";
    return c <= L' ' || (c >= 0x2000 && c <= 0x200B) || OtherBlanks.find(c) != OtherBlanks.npos;
}

// Whether the text has the shape of one object with this many members and nothing nested. The parser alone would
// merge members of one name, skip a byte-order mark and stop at a NUL.
bool IsFlatJsonObject(std::string_view text, size_t members)
{
    std::string structure;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            inString = !inString;
        else if (inString)
            i += c == '\\';
        else if (std::string_view{" \t\r\n,"}.find(c) == text.npos)
            structure += c;
    }
    return structure == '{' + std::string(members, ':') + '}';
}

std::string ChatTimeNow()
{
    const SYSTEMTIME now = ToSystemTime(NowUtc());
    return Format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                  now.wSecond, now.wMilliseconds);
}

TJson ChatMessageToJson(const TChatMessage& message)
{
    TJson json{{"id", message.Id},
               {"name", message.Name},
               {"text", message.Text},
               {"time", message.Time},
               {"type", message.Attachment ? "file" : "text"}};
    if (const auto& file = message.Attachment)
        json["attachment"] = {
            {"name", file->FileName}, {"path", PercentEncodeName(file->FileName)}, {"size", file->Size}};
    return json;
}

} // namespace

bool ValidChatText(std::string_view text, size_t longest, bool singleLine)
{
    constexpr wchar_t Delete = 0x7F;
    const auto isForbidden = [singleLine](wchar_t c) {
        return c == Delete || (c < L' ' && (singleLine || (c != L'\t' && c != L'\n' && c != L'\r')));
    };
    const auto units = Widen(text);
    const size_t codePoints = std::ranges::count_if(units, [](wchar_t c) { return !IS_LOW_SURROGATE(c); });
    return IsValidUtf8(text) && codePoints <= longest && std::ranges::none_of(units, isForbidden) &&
           !std::ranges::all_of(units, IsChatBlank);
}

bool ValidChatName(std::string_view text)
{
    return ValidChatText(text, LongestName, true);
}

bool ValidChatFileName(std::string_view text)
{
    return ValidChatText(text, LongestFileName, true) && ValidUploadName(text);
}

void TNativeChat::Reset()
{
    auto identity = NewAccessToken();
    const std::lock_guard lock{m_lock};
    m_messages.clear();
    m_lastId = 0;
    m_identity = std::move(identity);
}

std::string TNativeChat::ListJson(int64_t since, bool uploadAllowed, bool chatEnabled) const
{
    std::vector<TChatMessage> newer;
    std::unique_lock lock{m_lock};
    if (chatEnabled)
        newer.assign(std::ranges::upper_bound(m_messages, since, {}, &TChatMessage::Id), m_messages.end());
    const auto lastId = m_lastId;
    const auto identity = m_identity;
    lock.unlock();

    auto messages = TJson::array();
    std::ranges::transform(newer, std::back_inserter(messages), ChatMessageToJson);
    return DumpJson({{"messages", std::move(messages)},
                     {"lastId", lastId},
                     {"session", identity},
                     {"uploadAllowed", uploadAllowed},
                     {"chatEnabled", chatEnabled}});
}

std::optional<std::string> TNativeChat::PostJson(std::string_view body)
{
    constexpr size_t NameAndText = 2;
    const auto post =
        std::ssize(body) <= LargestChatPost && IsFlatJsonObject(body, NameAndText) ? ParseJson(body) : std::nullopt;
    if (!post)
        return std::nullopt;
    TChatMessage message{.Name = JsonString(*post, "name"), .Text = JsonString(*post, "text")};
    if (!ValidChatName(message.Name) || !ValidChatText(message.Text, LongestText, false))
        return std::nullopt;
    return Append(std::move(message));
}

std::optional<std::string> TNativeChat::AddAttachment(const std::string& sender, const std::string& fileName,
                                                      int64_t size)
{
    if (!ValidChatName(sender) || !ValidChatFileName(fileName) || size < 0 || size > LargestUpload)
        return std::nullopt;
    return Append({.Name = sender, .Attachment = TChatMessage::TAttachment{fileName, size}});
}

std::string TNativeChat::Append(TChatMessage message)
{
    message.Time = ChatTimeNow();
    std::unique_lock lock{m_lock};
    message.Id = ++m_lastId;
    m_messages.push_back(message);
    if (m_messages.size() > KeptMessages)
        m_messages.pop_front();
    const auto identity = m_identity;
    lock.unlock();
    return DumpJson({{"message", ChatMessageToJson(message)}, {"lastId", message.Id}, {"session", identity}});
}
