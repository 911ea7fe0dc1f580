// The LAN file share: its settings (section "share"), and starting, restarting and stopping its server.
#pragma once

#include "fileshare/NativeChat.h"

#include <memory>

class TShareListener;

struct TShareConfig {
    std::string Root;
    std::string Address; // "0.0.0.0" listens on all interfaces.
    int Port = 8080;
    bool Upload = false;  // Browsers may upload into the root folder.
    bool Enabled = false; // The share starts with the program.
};

class TNativeShare {
public:
    // Removes what interrupted uploads left, and starts a share that was running when the program last ended.
    TNativeShare();
    ~TNativeShare();

    // The GUI thread's operations. They throw a message for the user; a failed start leaves a running share running.

    // Every start drops the connections, empties the chat and makes a new token.
    void Start(const TShareConfig& config) { StartInternal(config, true); }
    // Does not write the settings.
    void Stop();
    bool IsRunning() const { return m_listener != nullptr; }
    // Restarts a running share whose folder, address or port changes; a stopped one is only written.
    void ApplyConfig(const TShareConfig& config);
    void ApplyShareUrl(std::string_view text);
    void SetUploadAllowed(bool allowed);
    void SetChatEnabled(bool enabled);

    // The rest is for any thread.

    TShareConfig Config() const;
    bool GetUploadAllowed() const { return GetUploadState().has_value(); }
    bool GetChatEnabled() const { return GetChatState().has_value(); }
    // What browsers must echo in order to write.
    std::string CsrfToken() const;
    std::string CurrentUrl() const;
    std::string UrlForPath(std::string_view relativeFolder) const;
    TNativeChat& Chat() { return m_chat; }

    // Nothing while the switch is off, else its generation. That changes with every flip, so a request that began
    // before the switch went off stays revoked when it goes on again.
    using TGeneration = int64_t;
    std::optional<TGeneration> GetUploadState() const;
    std::optional<TGeneration> GetChatState() const;
    bool IsUploadStillAllowed(TGeneration generation) const { return GetUploadState() == generation; }
    bool IsChatStillEnabled(TGeneration generation) const { return GetChatState() == generation; }
    // No switch changes while this is held.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> LockState() const { return std::unique_lock{m_stateLock}; }

private:
    void StartInternal(const TShareConfig& requested, bool save);
    void SwitchWildcard(const TShareConfig& config, bool save);

    // The GUI thread alone changes what this guards, so it reads without it. It never waits for a client while
    // holding it, because clients need it in order to end.
    mutable std::recursive_mutex m_stateLock;
    TShareConfig m_config;
    std::string m_csrfToken;
    bool m_chatEnabled = true;
    TGeneration m_uploadGeneration = 0, m_chatGeneration = 0;

    TNativeChat m_chat;
    std::unique_ptr<TShareListener> m_listener; // Last: its threads use the rest.
};
