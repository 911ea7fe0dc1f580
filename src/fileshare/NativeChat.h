// The share's chat: the latest messages, in memory only, and the JSON in which browsers send and read them.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

constexpr int64_t LargestChatPost = 8192;
constexpr int64_t LargestUpload = 100 << 20;

// UTF-8 of at most this many code points, not all blank, without control characters other than line ends and tabs.
bool ValidChatText(std::string_view text, size_t longest, bool singleLine);
bool ValidChatName(std::string_view text);
bool ValidChatFileName(std::string_view text);

struct TChatMessage {
    struct TAttachment {
        std::string FileName; // In the shared root folder.
        int64_t Size = 0;
    };

    int64_t Id = 0;
    std::string Name;
    std::string Text;
    std::string Time;
    std::optional<TAttachment> Attachment;
};

// Any thread may use it.
class TNativeChat {
public:
    TNativeChat() { Reset(); }

    // Drops the messages and takes a new identity, by which open pages notice it.
    void Reset();

    // The messages whose id is above since.
    std::string ListJson(int64_t since, bool uploadAllowed, bool chatEnabled) const;

    // These give the JSON of the new message, or nothing when it is refused.
    std::optional<std::string> PostJson(std::string_view body);
    std::optional<std::string> AddAttachment(const std::string& sender, const std::string& fileName, int64_t size);

private:
    std::string Append(TChatMessage message);

    mutable std::mutex m_lock;
    std::deque<TChatMessage> m_messages;
    int64_t m_lastId = 0;
    std::string m_identity;
};
