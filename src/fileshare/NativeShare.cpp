#include "fileshare/NativeShare.h"

#include "fileshare/ShareListener.h"
#include "fileshare/SharePaths.h"
#include "fileshare/ShareRoutes.h"
#include "fileshare/TemporaryUpload.h"
#include "platform/Percent.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"

namespace {

constexpr auto Section = "share";

void SaveShareSection(const TShareConfig& config, bool chatEnabled)
{
    WriteConfigSection(Section, {{"root", MakeStoredPath(config.Root)},
                                 {"address", config.Address},
                                 {"port", config.Port},
                                 {"upload", config.Upload},
                                 {"enabled", config.Enabled},
                                 {"chatEnabled", chatEnabled}});
}

std::string ExpandRoot(std::string_view root)
{
    const auto trimmed = Trim(root);
    return trimmed.empty() ? trimmed : FullPath(trimmed);
}

// The settings as a server runs with them.
TShareConfig CheckedForStart(const TShareConfig& config)
{
    const auto root = ExpandRoot(config.Root);
    if (root.empty())
        throw EUserError("请先选择共享文件夹");
    if (!FolderExists(root) || !ResolveInsideRoot(root, ""))
        throw EUserError("请选择普通文件夹，不能包含目录链接");
    const auto endpoint = CheckListenEndpoint(config.Address, config.Port);
    return {root, endpoint.Address, endpoint.Port, config.Upload, true};
}

} // namespace

TNativeShare::TNativeShare()
{
    try {
        RemoveOrphanedUploads();
    } catch (const EUserError&) {
        // The records stay for the next start.
    }

    const auto section = ReadConfigSectionObject(Section);
    const auto& address = JsonMember(section, "address");
    m_config = {.Root = ResolveStoredPath(JsonString(section, "root")),
                .Address = address.is_string() ? address.get<std::string>() : FirstLocalAddress(),
                .Port = JsonInt(section, "port", m_config.Port),
                .Upload = JsonBool(section, "upload"),
                .Enabled = JsonBool(section, "enabled")};
    m_chatEnabled = JsonBool(section, "chatEnabled", m_chatEnabled);

    try {
        if (m_config.Enabled)
            Start(m_config);
    } catch (const EUserError&) {
        // The page shows the share as stopped, and tells why when the user starts it.
    }
}

TNativeShare::~TNativeShare() = default;

void TNativeShare::StartInternal(const TShareConfig& requested, bool save)
{
    const auto config = CheckedForStart(requested);
    const bool samePort = IsRunning() && config.Port == m_config.Port;
    const bool sameSocket = samePort && config.Address == m_config.Address;
    if (samePort && !sameSocket && (config.Address == AnyAddress || m_config.Address == AnyAddress))
        return SwitchWildcard(config, save);

    // What can fail comes first, while the old server is still serving.
    auto token = NewAccessToken();
    auto socket = sameSocket ? m_listener->Socket() : CreateListenSocket({config.Address, config.Port});
    if (save)
        SaveShareSection(config, m_chatEnabled);

    Stop();
    {
        const auto lock = LockState();
        m_config = config;
        m_csrfToken = std::move(token);
    }
    m_listener = std::make_unique<TShareListener>(std::move(socket),
                                                  [this](TShareClient& client) { HandleShareRequest(*this, client); });
}

// The wildcard and a single address cannot hold one port side by side, so the old server has to go first.
void TNativeShare::SwitchWildcard(const TShareConfig& config, bool save)
{
    constexpr int AnyFreePort = 0;
    CreateListenSocket({config.Address, AnyFreePort}); // Throws if the address is not this computer's.
    const auto previous = m_config;
    Stop();
    try {
        StartInternal(config, save);
    } catch (const std::exception& failure) {
        try {
            StartInternal(previous, false);
        } catch (const std::exception& restoring) {
            throw EUserError(Format("{}；原共享恢复失败：{}", failure.what(), restoring.what()));
        }
        throw EUserError(Format("{}（原共享已恢复）", failure.what()));
    }
}

void TNativeShare::Stop()
{
    m_listener.reset();
    m_chat.Reset();
}

void TNativeShare::ApplyConfig(const TShareConfig& config)
{
    if (!IsRunning()) {
        auto stopped = config;
        stopped.Enabled = false;
        SaveShareSection(stopped, m_chatEnabled);
        const auto lock = LockState();
        m_config = std::move(stopped);
    } else if (!SameText(ExpandRoot(config.Root), m_config.Root) || Trim(config.Address) != m_config.Address ||
               config.Port != m_config.Port) {
        Start(config);
    } else {
        SetUploadAllowed(config.Upload);
    }
}

void TNativeShare::ApplyShareUrl(std::string_view text)
{
    const auto [address, port] = ParseShareUrl(text);
    auto config = m_config;
    config.Port = port;
    // The wildcard stays when the user has kept the address under which it is shown.
    if (config.Address != AnyAddress || ShareUrlFor(AnyAddress, port) != ShareUrlFor(address, port))
        config.Address = address;
    if (config.Address != m_config.Address || config.Port != m_config.Port)
        ApplyConfig(config);
}

void TNativeShare::SetUploadAllowed(bool allowed)
{
    const auto lock = LockState();
    if (allowed == m_config.Upload)
        return;
    auto config = m_config;
    config.Upload = allowed;
    config.Enabled = IsRunning();
    SaveShareSection(config, m_chatEnabled);
    m_config = std::move(config);
    ++m_uploadGeneration;
}

void TNativeShare::SetChatEnabled(bool enabled)
{
    const auto lock = LockState();
    if (enabled == m_chatEnabled)
        return;
    SaveShareSection(m_config, enabled);
    m_chatEnabled = enabled;
    ++m_chatGeneration;
}

TShareConfig TNativeShare::Config() const
{
    const auto lock = LockState();
    return m_config;
}

std::string TNativeShare::CsrfToken() const
{
    const auto lock = LockState();
    return m_csrfToken;
}

std::string TNativeShare::CurrentUrl() const
{
    const auto config = Config();
    return ShareUrlFor(config.Address, config.Port);
}

std::string TNativeShare::UrlForPath(std::string_view relativeFolder) const
{
    const auto url = CurrentUrl() + PercentEncodePath(relativeFolder);
    return url.ends_with('/') ? url : url + '/';
}

std::optional<TNativeShare::TGeneration> TNativeShare::GetUploadState() const
{
    const auto lock = LockState();
    return m_config.Upload ? std::optional{m_uploadGeneration} : std::nullopt;
}

std::optional<TNativeShare::TGeneration> TNativeShare::GetChatState() const
{
    const auto lock = LockState();
    return m_chatEnabled ? std::optional{m_chatGeneration} : std::nullopt;
}
