#include "livestream/ServerConfigs.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view WebServerConfig =
    R"(server.modules = ("mod_access", "mod_proxy", "mod_indexfile", "mod_staticfile")
server.document-root = "<DocRoot>"
server.bind = "0.0.0.0"
server.port = <HttpPort>
server.max-connections = 128
index-file.names = ("index.html")
mimetype.assign = (".html" => "text/html; charset=utf-8", ".js" => "application/javascript")
url.access-deny = ("")
$HTTP["url"] == "/<PathToken>/" { url.access-deny = () }
$HTTP["url"] == "/<PathToken>/index.html" { url.access-deny = () }
$HTTP["url"] == "/<PathToken>/reader.js" { url.access-deny = () }
$HTTP["url"] == "/<PathToken>/whep" {
  url.access-deny = ()
  proxy.server = ("" => (("host" => "127.0.0.1", "port" => <BridgePort>)))
}
$HTTP["url"] =~ "^/<PathToken>/session/" {
  url.access-deny = ()
  proxy.server = ("" => (("host" => "127.0.0.1", "port" => <BridgePort>)))
}
)";

constexpr std::string_view MediaServerConfig = R"(daemon off;
pid ./srs.pid;
srs_log_tank console;
srs_log_level warn;
max_connections 512;
rtmp { listen 127.0.0.1:<RtmpPort>; }
http_server { enabled off; }
srt_server { enabled off; }
rtsp_server { enabled off; }
http_api {
  enabled on; listen 127.0.0.1:<ApiPort>; crossdomain off;
  raw_api { enabled off; }
  auth { enabled on; type bearer; token <ApiToken>; rtc_bearer_enabled on; }
}
rtc_server {
  enabled on; listen <MediaUdpPort>; candidate *;
  tcp { enabled on; listen <MediaTcpPort>; }
  protocol all; ip_family ipv4; api_as_candidates off;
}
vhost __defaultVhost__ {
  rtc { enabled on; rtmp_to_rtc on; rtc_to_rtmp off; stun_timeout 15; }
  hls { enabled off; }
  http_remux { enabled off; }
  http_hooks {
    enabled on;
    on_publish <HookUrl>;
    on_unpublish <HookUrl>;
    on_play <HookUrl>;
    on_stop <HookUrl>;
  }
}
)";

std::string ToForwardSlashes(std::string_view path)
{
    return ReplaceAll(path, "\\", "/");
}

// No Windows path holds an angle bracket, so no value looks like a place to fill.
std::string FillIn(std::string_view config, const TServerSettings& settings)
{
    const std::pair<std::string_view, std::string> values[]{
        {"<DocRoot>", ToForwardSlashes(settings.SessionDir + "/web")},
        {"<PathToken>", settings.PathToken},
        {"<ApiToken>", settings.ApiToken},
        {"<HookUrl>", Format("http://127.0.0.1:{}/hooks/{}", settings.BridgePort, settings.HookSecret)},
        {"<HttpPort>", std::to_string(settings.Ports.HttpPort)},
        {"<RtmpPort>", std::to_string(settings.Ports.RtmpPort)},
        {"<ApiPort>", std::to_string(settings.Ports.ApiPort)},
        {"<MediaUdpPort>", std::to_string(settings.Ports.MediaUdpPort)},
        {"<MediaTcpPort>", std::to_string(settings.Ports.MediaTcpPort)},
        {"<BridgePort>", std::to_string(settings.BridgePort)}};
    std::string text{config};
    for (const auto& [place, value] : values)
        text = ReplaceAll(text, place, value);
    return text;
}

std::string ReadTextFile(const std::string& path)
{
    try {
        return ReadFileBytes(path);
    } catch (const EUserError& error) {
        throw EUserError(Format("Unable to open file \"{}\": {}", path, error.what()));
    }
}

// Every line, the last one included, ends with CR LF.
void WriteTextFile(const std::string& path, std::string_view text)
{
    auto lines = ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
    if (!lines.empty() && !lines.ends_with('\n'))
        lines += '\n';
    try {
        ForceFolders(FolderOf(path));
        WriteFileBytes(path, ReplaceAll(lines, "\n", "\r\n"));
    } catch (const EUserError& error) {
        throw EUserError(Format("Unable to create file \"{}\": {}", path, error.what()));
    }
}

} // namespace

void WriteConfigs(const TServerSettings& settings)
{
    const auto webDir = JoinPath(settings.SessionDir, "web\\" + settings.PathToken);
    WriteTextFile(JoinPath(webDir, "index.html"), ReadTextFile(JoinPath(settings.Root, "web\\viewer.html")));
    WriteTextFile(JoinPath(webDir, "reader.js"), ReadTextFile(JoinPath(settings.Root, "web\\reader.js")));
    WriteTextFile(JoinPath(settings.SessionDir, "lighttpd.conf"), FillIn(WebServerConfig, settings));
    WriteTextFile(JoinPath(settings.SessionDir, "srs.conf"), FillIn(MediaServerConfig, settings));
}
