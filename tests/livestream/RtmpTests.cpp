/*
 * Tests the RTMP client from its parts up to whole conversations. Free helpers turn hex text into
 * bytes, gather written chunks and reduce a call to the text of its EUserError, so most cases are
 * tables of input and expected error. TConversation then plays the server against a TNativeRTMP:
 * the handshake, connect, createStream and publish must be exchanged in this order before frames
 * can be sent. Expected bytes are written out in hex and not produced by the code under test
 * wherever the wire format itself is at stake.
 */
#include "LoopbackPeer.h"

#include "livestream/Amf.h"
#include "livestream/ByteOrder.h"
#include "livestream/NativeRTMP.h"
#include "platform/Errors.h"

#include <future>
#include <random>

namespace {

// Blanks may stand between bytes but not inside one, because two characters are taken at a time:
// "43 0A" gives two bytes.
std::string Hex(std::string_view digits)
{
    std::string bytes;
    for (size_t at = 0; (at = digits.find_first_not_of(' ', at)) != digits.npos; at += 2)
        bytes += static_cast<char>(std::stoi(std::string{digits.substr(at, 2)}, nullptr, 16));
    return bytes;
}

std::string Repeated(const std::string& text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

// Returns an empty string on success. Exceptions of other types pass through, which the test with
// random bytes depends on.
std::string ErrorOf(const std::function<void()>& work)
{
    try {
        work();
        return {};
    } catch (const EUserError& error) {
        return error.what();
    }
}

// Feeds the reader in pieces and lists the messages as "type:payload". After each piece it parses
// until no complete chunk is left in the buffer.
std::vector<std::string> ReadMessages(std::string_view bytes, size_t pieceSize)
{
    std::vector<std::string> messages;
    TChunkReader reader{[&](TRtmpType type, std::string_view payload) {
        messages.push_back(Format("{}:{}", static_cast<int>(type), payload));
    }};
    for (size_t at = 0; at < bytes.size(); at += pieceSize) {
        reader.Append(bytes.substr(at, pieceSize));
        while (reader.ParseChunk()) {
        }
    }
    return messages;
}

std::string Chunks(const TRtmpHeader& header, std::string_view payload, size_t chunkSize = InitialChunkSize)
{
    std::string bytes;
    WriteChunks(header, payload, chunkSize, [&](std::string_view chunk) { bytes += chunk; });
    return bytes;
}

std::string Command(const TJson& values)
{
    return Chunks({3, TRtmpType::Amf0Command}, EncodeAmfValues(values));
}

const TParameterSets Sets{Hex("67 42 C0 1F"), Hex("68 CE")};

// A client whose server is the test.
struct TConversation {
    // The order of these members matters. The listener must exist before the client gets its port,
    // and StartPublishing blocks on the server's replies, so it runs on another thread while this
    // one accepts. At the end Server goes first and closes the connection, and then the future
    // waits for its thread before Client is destroyed.
    TListener Listener;
    TNativeRTMP Client{Listener.Port(), "/live/abc", "a+b", "c/d"};
    std::future<std::string> Start =
        std::async(std::launch::async, [this] { return ErrorOf([this] { Client.StartPublishing(Sets); }); });
    TPeer Server = Listener.Accept();

    // Reads just as many bytes as expected, so whatever follows stays in the socket for the next
    // step.
    void Expect(const std::string& bytes) { REQUIRE(Server.Receive(bytes.size()) == bytes); }

    void ShakeHands()
    {
        REQUIRE(Server.Receive(1537).starts_with('\3'));
        // The server's part is a version byte and two blocks of 1536 bytes. The client must send
        // back the first block, so the two are filled with different letters.
        Server.Send('\3' + std::string(1536, 'a') + std::string(1536, 'b'));
        // After the echo the client announces chunks of 0x1000 = 4096 bytes for what it sends.
        Expect(std::string(1536, 'a') + Hex("02 000000 000004 01 00000000 00001000"));
    }

    void AcceptStream()
    {
        ShakeHands();
        // Bytes 4 to 6 of the 12-byte header hold the payload length, so exactly the command is
        // read. This works because the command fits into one chunk of 4096 bytes.
        const auto connect = DecodeAmfValues(Server.Receive(ReadBigEndian(Server.Receive(12).substr(4, 3))));
        CHECK(connect[2]["tcUrl"] == Format("rtmp://127.0.0.1:{}/live", Listener.Port()));
        Server.Send(Command({"_result", 1}));
        Expect(Command({"createStream", 2, nullptr}));
        // The stream number 7 assigned here appears in the headers that follow, as 07000000 with
        // its lowest byte first.
        Server.Send(Command({"_result", 2, nullptr, 7}));
        // The user and secret are percent-encoded in the stream name: a+b becomes a%2Bb, and c/d
        // becomes c%2Fd.
        Expect(Chunks({3, TRtmpType::Amf0Command, 7},
                      EncodeAmfValues({"publish", 0, nullptr, "abc?user=a%2Bb&secret=c%2Fd", "live"})));
        Server.Send(Command({"onStatus", 0, nullptr, {{"code", "NetStream.Publish.Start"}}}));
        // The parameter sets go out before the first frame. The length 0x16 is 22: 5 bytes of
        // video header and 17 of configuration.
        Expect(Hex("06 000000 000016 09 07000000  17 00 000000 01 42C01F FF E1 0004 6742C01F 01 0002 68CE"));
        // The future can be read once, so a test that calls AcceptStream must not ask it again.
        REQUIRE(Start.get() == "");
    }
};

} // namespace

TEST_CASE("long messages are cut into chunks, each with the extended timestamp")
{
    const auto piece = [](int size) { return std::string(size, 'x'); };
    // 0xFFFFFE still fits the three-byte field. The 10000 bytes are cut into 4096, 4096 and 1808,
    // with a one-byte header before each further chunk.
    CHECK(Chunks({6, TRtmpType::Video, 1, 0xFFFFFE}, piece(10000), 4096) ==
          Hex("06 FFFFFE 002710 09 01000000") + piece(4096) + '\xC6' + piece(4096) + '\xC6' + piece(1808));
    // From 0xFFFFFF on the field is filled with FFFFFF and the time follows in four bytes, which
    // are repeated after the short header of the second chunk.
    CHECK(Chunks({6, TRtmpType::Video, 1, 0xFFFFFF}, piece(129)) ==
          Hex("06 FFFFFF 000081 09 01000000 00FFFFFF") + piece(128) + Hex("C6 00FFFFFF") + piece(1));
    // A length of 1 << 24 is one more than the header's three bytes can hold.
    CHECK_THROWS_WITH(Chunks({6}, piece(1 << 24)), "RTMP 消息过大");
}

TEST_CASE("incoming chunks give the same messages however they are split")
{
    // The first stream's message is resumed after the interruption and repeats its extended
    // timestamp. The short header C1 0A00 means 64 + 10 = 74 and starts a new message with the old
    // length and type. After the abort "lost" is dropped, yet the header 83 still takes the length
    // 5 and type 8 from the aborted message.
    const auto bytes = Hex("02 000000 000004 01 00000000 00000004") +          // Chunks of 4 bytes.
                       Hex("03 FFFFFF 000006 14 00000000 01000000") + "abcd" + // Interrupted by
                       Hex("00 0A 000000 000002 09 00000000") + "ef" +         // stream 74.
                       Hex("C3 01000000") + "gh" + Hex("C1 0A00") + "ij" +     // 74 in three bytes.
                       Hex("43 000001 000005 08") + "lost" +                   // Aborted:
                       Hex("02 000000 000004 02 00000000 00000003") +          //
                       Hex("83 000001") + "klmn" + Hex("C3") + "o" + Hex("43 000000 000000 12");
    // Messages appear in the order of their completion, and those that set the chunk size or abort
    // a message are not passed on.
    const std::vector<std::string> expected{"9:ef", "20:abcdgh", "9:ij", "8:klmno", "18:"};
    // Every piece size is tried, from single bytes to the whole, so each header is also cut in the
    // middle.
    for (size_t pieceSize = 1; pieceSize <= bytes.size(); ++pieceSize)
        CHECK(ReadMessages(bytes, pieceSize) == expected);
}

TEST_CASE("broken chunk streams are refused")
{
    // Each channel carries one empty but complete message. The first byte 0 selects the two-byte
    // form, so the channels are numbered from 64.
    const auto onChannels = [](int count) {
        std::string bytes;
        for (int id = 0; id < count; ++id)
            bytes += BigEndian(id, 2) + Hex("000000 000000 08 00000000");
        return bytes;
    };
    // A finished message still occupies its channel: 64 are accepted and the 65th is refused. In
    // the truncated case 128 of 129 bytes have arrived when a new header begins. The chunk sizes 0
    // and 0x100001, one above 1 MiB, are out of range.
    const std::pair<std::string, std::string> cases[]{
        {Hex("45"), "RTMP 通道 5 缺少初始消息头（格式 1）"},
        {onChannels(64), ""},
        {onChannels(65), "RTMP 分块通道过多"},
        {Hex("03 000000 000081 14 00000000") + std::string(128, 'x') + Hex("83 000000"), "RTMP 分块消息被截断"},
        {Hex("02 000000 000003 01 00000000 000080"), "RTMP 分块大小消息无效"},
        {Hex("02 000000 000004 01 00000000 00000000"), "RTMP 分块大小无效"},
        {Hex("02 000000 000004 01 00000000 00100001"), "RTMP 分块大小无效"},
        {std::string((2 << 20) + 1, '\3'), "RTMP 接收缓冲区过大"}};
    for (const auto& [bytes, error] : cases)
        CHECK(ErrorOf([&data = bytes] { ReadMessages(data, data.size()); }) == error);
}

TEST_CASE("AMF values are read whole or not at all")
{
    const auto object = Hex("03 0001 61 00 3FF8000000000000 0001 62 01 01 0001 63 02 0002 6869 0001 64 05 000009");
    const TJson value{{"a", 1.5}, {"b", true}, {"c", "hi"}, {"d", nullptr}};
    CHECK(EncodeAmfValues(TJson::array({value})) == object);

    // Undefined and the date both become null, and the long string becomes an ordinary one.
    const auto bytes =
        Hex("08 00000009 0001 78 0A 00000004 06 0B 00000000000000000000 0C 00000001 7A") + object + Hex("000009");
    CHECK(DecodeAmfValues(bytes).at(0).at("x") == TJson{nullptr, nullptr, "z", value});
    // Each shorter prefix must give the same error, wherever in a value it happens to end.
    for (size_t size = 1; size < bytes.size(); ++size)
        CHECK_THROWS_WITH(DecodeAmfValues(bytes.substr(0, size)), "RTMP AMF 数据不完整");
}

TEST_CASE("AMF limits")
{
    const auto nested = [](int depth) { return Repeated(Hex("0A 00000001"), depth) + '\5'; };
    // The name is the same each time, so the limit must count the properties read and not the
    // members of the result, which would stay at one.
    const auto properties = [](int count) { return '\3' + Repeated(Hex("0001 61 05"), count) + Hex("000009"); };
    // The array and string cases declare sizes of 4097 and 1 MiB + 1 without supplying any data.
    // They must fail for their size and not as incomplete, so the check comes before any reading.
    // In the same way an oversized command is refused before its values are counted.
    const std::pair<std::string, std::string> cases[]{{nested(16), ""},
                                                      {nested(17), "RTMP AMF 嵌套过深"},
                                                      {properties(4096), ""},
                                                      {properties(4097), "RTMP AMF 对象过大"},
                                                      {std::string(64, '\5'), ""},
                                                      {std::string(65, '\5'), "RTMP 命令参数过多"},
                                                      {std::string((1 << 20) + 1, '\5'), "RTMP 命令过大"},
                                                      {Hex("0A 00001001"), "RTMP AMF 数组过大"},
                                                      {Hex("0C 00100001"), "RTMP AMF 字符串过长"},
                                                      {Hex("00 7FF0000000000000"), "RTMP AMF 数字无效"},
                                                      {Hex("07 0000"), "RTMP AMF 类型不支持"}};
    for (const auto& [bytes, error] : cases)
        CHECK(ErrorOf([&data = bytes] { DecodeAmfValues(data); }) == error);
}

TEST_CASE("a server's refusals end the stream")
{
    // Two information objects follow the null, and the code in the later one is to count.
    const auto status = [](const char* code, const char* level) {
        return TJson{"onStatus", 0, nullptr, {{"code", "overridden"}}, {{"code", code}, {"level", level}}};
    };
    // BadName ends the stream although its level is not an error. A stream number has to be a
    // number and at most 65535, so 65536 and the text "1" are both refused.
    const std::pair<TJson, std::string> cases[]{
        {status("NetStream.Publish.BadName", "status"), "SRS 已结束 RTMP 发布：NetStream.Publish.BadName"},
        {status("Denied", "error"), "SRS 拒绝 RTMP 发布：Denied"},
        {{"_error", 1}, "SRS 拒绝 RTMP 发布："},
        {{"close", 0}, "SRS 已关闭 RTMP 发布"},
        {{"close"}, ""},
        {{"_result", 2, nullptr, 65536}, "SRS 返回无效的 RTMP 流编号"},
        {{"_result", 2, "1"}, "SRS 返回无效的 RTMP 流编号"}};
    TPublishProgress progress;
    for (const auto& [values, error] : cases)
        CHECK(ErrorOf([&, &command = values] { HandleCommand(EncodeAmfValues(command), progress); }) == error);

    CHECK(MakeRtmpTarget(1, "abc", "", "").App == "live");
    CHECK_THROWS_WITH(MakeRtmpTarget(1, "live/a?b", "", ""), "RTMP 发布路径无效");
    CHECK_THROWS_WITH(MakeRtmpTarget(0, "abc", "", ""), "本机 RTMP 端口无效");
}

TEST_CASE("NAL units are found by start codes or by lengths")
{
    // Lengths of 300 and of 1 begin with the bytes of a start code.
    const auto slice = Hex("419A") + std::string(298, '\x55');
    // After a three-byte start code, its header and first byte read as a length of 357, the rest of the buffer.
    const auto idr = Hex("6588") + std::string(356, '\x55');
    constexpr auto StartCodes = TNalFraming::StartCodes, Lengths = TNalFraming::Lengths;
    struct TCase {
        TNalFraming Framing;
        std::string Data;
        std::vector<std::string> Units;
        std::string Error;
    };
    // With start codes, bytes before the first code, zeros after a unit and empty units are
    // dropped. With lengths a final zero belongs to the unit, so 6500 stays whole. The framing is
    // taken as given: data of the other kind is an error and is not tried again that way.
    const TCase cases[]{{StartCodes, Hex("FF 00000001 670042 0000 000001 000001 65 00"), {Hex("670042"), Hex("65")}},
                        {StartCodes, Hex("000001") + idr, {idr}},
                        {StartCodes, Hex("00000001 09F0 00000001 65"), {Hex("09F0"), Hex("65")}},
                        {StartCodes, Hex("00000003 670042"), {}, "H.264 NAL 起始码缺失"},
                        {Lengths, Hex("00000003 670042 00000002 6500"), {Hex("670042"), Hex("6500")}},
                        {Lengths, Hex("0000012C") + slice, {slice}},
                        {Lengths, Hex("00000001 09 00000002 419A"), {Hex("09"), Hex("419A")}},
                        {Lengths, Hex("00000002 6742 0000"), {}, "H.264 NAL 长度不完整"},
                        {Lengths, Hex("00000003 6742"), {}, "H.264 NAL 长度无效"},
                        {Lengths, Hex("00000000"), {}, "H.264 NAL 长度无效"}};
    for (const auto& [framing, data, units, error] : cases) {
        CAPTURE(data.size());
        std::vector<std::string> found;
        CHECK(ErrorOf([&, &data = data, framing = framing] {
                  for (const auto unit : SplitNalUnits(data, framing))
                      found.emplace_back(unit);
              }) == error);
        CHECK(found == units);
    }
    // AvcFrame takes the sets by reference and may replace them, so it gets a copy of the
    // constant.
    auto sets = Sets;
    CHECK(AvcFrame(Hex("0000012C") + slice, Lengths, sets) == Hex("27 01 000000 0000012C") + slice);
    // The frame adds 5 bytes of header and 4 of length to the unit: 0xFFFFFF - 8 + 9 is one more
    // than three bytes can express.
    CHECK_THROWS_WITH(AvcFrame(Hex("000001") + std::string(0xFFFFFF - 8, 'e'), StartCodes, sets), "H.264 视频帧过大");
}

TEST_CASE("random bytes give results or our errors, never a crash")
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random{1};
    // The bytes favour zeros and values that the parsers branch on, which gets further than evenly
    // spread ones would.
    const auto alphabet = Hex("00 00 00 00 00 01 02 03 05 08 09 0A 0C 43 67 83 C3 FF");
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 80, '\0');
        std::ranges::generate(bytes, [&] { return alphabet[random() % alphabet.size()]; });
        TParameterSets sets;
        TPublishProgress progress;
        // ErrorOf absorbs an EUserError, so this fails for other exceptions alone.
        CHECK_NOTHROW(ErrorOf([&] { HandleCommand(bytes, progress); }));
        for (const auto framing : {TNalFraming::StartCodes, TNalFraming::Lengths})
            CHECK_NOTHROW(ErrorOf([&] { AvcFrame(bytes, framing, sets); }));
        // The data has at most 79 bytes, so a piece size of 80 delivers it whole, and the error
        // must be the same as byte by byte.
        CHECK(ErrorOf([&] { ReadMessages(bytes, 1); }) == ErrorOf([&] { ReadMessages(bytes, 80); }));
    }
}

TEST_CASE_FIXTURE(TConversation, "frames go out with rising times, and a new header when the parameters change")
{
    AcceptStream();
    // The time 50,000 becomes timestamp 5, one unit per 10,000. The parameter sets repeat the
    // known ones, so no new header is due, and they and the 09 unit are left out of the frame.
    Client.SendVideoFrame(Hex("000001 09F0 000001 6742C01F 000001 68CE 000001 6588"), TNalFraming::StartCodes, 50'000);
    Expect(Hex("06 000005 00000B 09 07000000  17 01 000000 00000002 6588"));
    Client.SendVideoFrame(Hex("000001 0605"), TNalFraming::StartCodes, 0); // No picture.
    // This time would give 1, which is earlier than the last frame, so 5 is sent again. Only the
    // second parameter set has changed, and the new header pairs it with the first one kept from
    // before.
    Client.SendVideoFrame(Hex("000001 68AA 000001 419A"), TNalFraming::StartCodes, 10'000);
    Expect(Hex("06 000005 000016 09 07000000  17 00 000000 01 42C01F FF E1 0004 6742C01F 01 0002 68AA"));
    Expect(Hex("06 000005 00000B 09 07000000  27 01 000000 00000002 419A"));
}

TEST_CASE_FIXTURE(TConversation, "pings and bandwidth messages are answered between frames, until the stream ends")
{
    AcceptStream();
    // The four messages are a ping, a bandwidth of 0x100000, the end of stream 8, which is not the
    // client's, and a window of 0x100 bytes.
    Server.Send(Hex("02 000000 000006 04 00000000 0006 01020304  02 000000 000005 06 00000000 00100000 02") +
                Hex("02 000000 000006 04 00000000 0001 00000008  02 000000 000004 05 00000000 00000100"));
    // The client deals with the server's messages while it sends frames, so a second thread keeps
    // sending empty ones, for 20 seconds at most.
    auto error = std::async(std::launch::async, [this] {
        return ErrorOf([this] {
            for (int frame = 0; frame < 2000; ++frame, Sleep(10))
                Client.SendVideoFrame("", TNalFraming::StartCodes, 0);
        });
    });
    Expect(Hex("02 000000 000006 04 00000000 0007 01020304  02 000000 000004 05 00000000 00100000"));
    Expect(Hex("02 000000 000004 03 00000000"));
    // With a window of 256 bytes an acknowledgement is due at once. Its count includes the 1 +
    // 1536 + 1536 = 3073 bytes of the server's handshake.
    CHECK(ReadBigEndian(Server.Receive(4)) > 3073);
    // The end of stream 7, the client's own, stops the sending.
    Server.Send(Hex("02 000000 000006 04 00000000 0001 00000007"));
    CHECK(error.get() == "SRS 已停止 RTMP 流");
}

TEST_CASE_FIXTURE(TConversation, "a start that cannot finish says why")
{
    // Each subcase runs in a fresh pass of the test, with a new connection and a new start.
    SUBCASE("another version")
    {
        Server.Send(std::string(3073, '\6'));
        CHECK(Start.get() == "SRS 不支持 RTMP 版本 3");
    }
    SUBCASE("the server hangs up")
    {
        // The client's 1537 bytes are read first, because closing a socket with unread data would
        // reset the connection.
        Server.Receive(1537);
        Server = TPeer{{}};
        CHECK(Start.get() == "本机 RTMP 握手连接已断开");
    }
    SUBCASE("no answer")
    {
        ShakeHands();
        // The connect command stays unanswered, so this waits until the client's own time limit
        // has run out.
        CHECK(Start.get() == "SRS RTMP 发布握手超时");
    }
    SUBCASE("aborted")
    {
        ShakeHands();
        // Called from this thread while the start is still waiting for a reply on the other one.
        Client.Abort();
        CHECK(Start.get() == "RTMP 发布已停止");
    }
}
