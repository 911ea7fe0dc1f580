// The live stream's picture conversion, and how many of its frames the publisher gets to an RTMP server.
#include "platform/Sockets.h"

#include "Bench.h"
#include "livestream/Amf.h"
#include "livestream/NV12.h"
#include "livestream/NativeLivePublisher.h"
#include "livestream/RtmpChunks.h"
#include "platform/Errors.h"

#include <cstring>
#include <random>

namespace {

void MeasureConversion()
{
    constexpr int Width = 1920, Height = 1080, Runs = 101;
    std::vector<TPixel> pixels(Width * Height), copy(pixels.size());
    std::ranges::generate(pixels, std::mt19937{1});
    std::vector<uint8_t> nv12(NV12Size(Width, Height));
    auto* volatile copyBytes = &std::memcpy; // Or the unused copy would be optimised away.
    Report("ConvertToNV12 1920x1080, against memcpy",
           MedianMilliseconds(Runs, [&] { ConvertToNV12(pixels.data(), nv12.data(), Width, Height); }),
           MedianMilliseconds(Runs, [&] { copyBytes(copy.data(), pixels.data(), pixels.size() * sizeof(TPixel)); }),
           "ms");
}

// Says yes to everything, and counts the frames that follow the first.
int CountFrames(SOCKET client, std::chrono::seconds duration)
{
    const auto sendBytes = [client](std::string_view bytes) {
        send(client, bytes.data(), static_cast<int>(bytes.size()), 0);
    };
    std::string bytes(1 << 16, '\0');
    const auto receive = [&](size_t most) {
        const int count = recv(client, bytes.data(), static_cast<int>(most), 0);
        if (count <= 0)
            throw EUserError("The publisher has gone");
        return std::string_view{bytes}.substr(0, count);
    };
    constexpr size_t HandshakeBytes = 3073;
    sendBytes(std::string(HandshakeBytes, '\3'));
    for (size_t left = HandshakeBytes; left > 0;)
        left -= receive(left).size();

    int frames = 0;
    std::optional<std::chrono::steady_clock::time_point> end;
    TChunkReader reader{[&](TRtmpType type, std::string_view payload) {
        if (type == TRtmpType::Amf0Command) {
            const auto command = DecodeAmfValues(payload);
            const auto answer = command[0] == "publish" ? TJson{"onStatus", 0, {{"code", "NetStream.Publish.Start"}}}
                                                        : TJson{"_result", command[1], 1};
            WriteChunks({3, type}, EncodeAmfValues(answer), InitialChunkSize, sendBytes);
        } else if (type == TRtmpType::Video && payload[1] == 1) {
            frames += end.has_value();
            end = end.value_or(std::chrono::steady_clock::now() + duration);
        }
    }};
    while (!end || std::chrono::steady_clock::now() < *end) {
        reader.Append(receive(bytes.size()));
        while (reader.ParseChunk()) {
        }
    }
    return frames;
}

void MeasurePublisher(int fps)
{
    constexpr std::chrono::seconds Duration{8};
    const TWinsock winsock;
    const auto listener = OpenSocket();
    CheckWin32(BindSocket(listener.get(), LoopbackAddress(0)) && listen(listener.get(), 1) == 0);
    const TNativeLivePublisher publisher{
        {Box(0, 0, 640, 360), fps, 75, LocalPort(listener.get()), "live/bench", "secret"}};
    if (WaitForSocket(listener.get(), TSocketEvent::Readable, Duration) != TSocketWait::Ready)
        throw EUserError("The publisher did not connect: " + publisher.GetError());
    const TUniqueSocket client{accept(listener.get(), nullptr, nullptr)};
    Report(Format("Frames published at 640x360, {} fps", fps), CountFrames(client.get(), Duration),
           fps * Duration.count(), "");
}

} // namespace

int main()
{
    MeasureConversion();
    MeasurePublisher(15);
    MeasurePublisher(30);
}
