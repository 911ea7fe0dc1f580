// The routes through which browsers change something: the chat, uploads and chat attachments.
#pragma once

#include "fileshare/NativeShare.h"
#include "fileshare/ShareClient.h"
#include "fileshare/SharePaths.h"

constexpr std::string_view ChatQueryItem = "im=chat";
constexpr std::string_view AttachmentQueryItem = "im=attachment";

// A request whose head has been read, and what is needed to answer it.
struct TShareExchange {
    TNativeShare& Share;
    TShareClient& Client;
    const THttpRequest& Request;
};

void HandleChatRequest(const TShareExchange& exchange);
// name is the decoded target as it was sent, and target what it resolved to.
void HandleUploadRequest(const TShareExchange& exchange, const std::string& name, const TSharedPath& target);
