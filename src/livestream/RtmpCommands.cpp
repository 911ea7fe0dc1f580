/*
 * Builds the commands that open a publishing session and turns the server's replies into
 * TPublishProgress. The transaction number sent with connect or createStream comes back in its
 * _result, which is how HandleCommand knows what was answered. The outcome of publish arrives as
 * an onStatus instead. Refusals and endings become exceptions and are not stored.
 */
#include "livestream/RtmpCommands.h"

#include "livestream/Amf.h"
#include "platform/Percent.h"
#include "platform/Errors.h"
#include "platform/Format.h"

namespace {

enum TTransaction { NoTransaction, ConnectTransaction, CreateStreamTransaction };

// AMF numbers are doubles. Anything that is not a number counts as 0 and is refused like other ids
// outside 1 to 65535.
uint32_t StreamIdOf(const TJson& value)
{
    const double id = value.is_number() ? value.get<double>() : 0;
    if (id < 1 || id > UINT16_MAX)
        throw EUserError("SRS 返回无效的 RTMP 流编号");
    return static_cast<uint32_t>(id);
}

} // namespace

TRtmpTarget MakeRtmpTarget(int port, std::string_view path, std::string user, std::string secret)
{
    if (port < 1 || port > UINT16_MAX)
        throw EUserError("本机 RTMP 端口无效");
    while (path.starts_with('/'))
        path.remove_prefix(1);
    // Only the first slash divides: "/a/b/c" gives application "a" and stream "b/c", and "abc"
    // gives "live" and "abc". A question mark is refused because PublishCommand appends a query of
    // its own.
    const size_t slash = path.find('/');
    const auto app = slash == path.npos ? "live" : path.substr(0, slash);
    const auto stream = slash == path.npos ? path : path.substr(slash + 1);
    if (stream.empty() || path.find('?') != path.npos)
        throw EUserError("RTMP 发布路径无效");
    return {port, std::string{app}, std::string{stream}, std::move(user), std::move(secret)};
}

std::string ConnectCommand(const TRtmpTarget& target)
{
    const TJson properties{{"app", target.App},
                           {"flashVer", "FMLE/3.0 (compatible; Vendrel)"},
                           {"tcUrl", Format("rtmp://127.0.0.1:{}/{}", target.Port, target.App)},
                           {"fpad", false},
                           {"capabilities", 15},
                           {"audioCodecs", 0},
                           {"videoCodecs", 128}, // H.264
                           {"videoFunction", 1},
                           {"objectEncoding", 0}};
    return EncodeAmfValues({"connect", ConnectTransaction, properties});
}

std::string CreateStreamCommand()
{
    // The null takes the place of the command object, which the protocol expects even when there
    // is nothing to say.
    return EncodeAmfValues({"createStream", CreateStreamTransaction, nullptr});
}

std::string PublishCommand(const TRtmpTarget& target)
{
    // User and secret are encoded so that a "&" or "=" in them cannot split the query.
    const auto name = Format("{}?user={}&secret={}", target.StreamName, PercentEncodeName(target.User),
                             PercentEncodeName(target.Secret));
    return EncodeAmfValues({"publish", NoTransaction, nullptr, name, "live"});
}

void HandleCommand(std::string_view payload, TPublishProgress& progress)
{
    const auto values = DecodeAmfValues(payload);
    if (values.size() < 2)
        return;
    const TJson &name = values[0], &transaction = values[1];
    std::string code, level;
    // Which value holds the status differs between answers, so all after the transaction are
    // searched; the previous find serves as the default and survives values without the key.
    for (size_t index = 2; index < values.size(); ++index) {
        code = JsonString(values[index], "code", code);
        level = JsonString(values[index], "level", level);
    }

    if (name == "_error" || level == "error")
        throw EUserError("SRS 拒绝 RTMP 发布：" + code);
    if (name == "close")
        throw EUserError("SRS 已关闭 RTMP 发布");
    if (name == "_result" && transaction == ConnectTransaction) {
        progress.Connected = true;
    } else if (name == "_result" && transaction == CreateStreamTransaction) {
        // An invalid id throws here, before StreamCreated can release the waiting publisher.
        progress.StreamId = StreamIdOf(values.back());
        progress.StreamCreated = true;
    } else if (name == "onStatus") {
        if (code == "NetStream.Unpublish.Success" || code == "NetStream.Publish.BadName" ||
            code == "NetStream.Publish.Failed")
            throw EUserError("SRS 已结束 RTMP 发布：" + code);
        // Or-ing keeps the flag set when other status codes follow the start.
        progress.Publishing |= code == "NetStream.Publish.Start";
    }
}
