// The file share against bare Winsock loops that move the same bytes, a large folder against its enumeration, and a
// crowd of slow clients against a plain page load.
#include "Bench.h"
#include "Measures.h"

#include "fileshare/NativeShare.h"
#include "fileshare/ShareListener.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

constexpr int64_t DownloadSize = 1 << 30;
constexpr int FolderSize = 5000;
constexpr int Runs = 5;
constexpr std::string_view HostLine = "Host: 127.0.0.1\r\n";
const std::string PageRequest = Format("GET / HTTP/1.1\r\n{}\r\n", HostLine);

// The client of both servers: sends a head and a body of that size, and reads until the server closes.
void Exchange(int port, const std::string& head, int64_t bodySize, int64_t leastReply)
{
    static std::vector<char> buffer(1 << 20);
    const auto socket = OpenSocket();
    const auto address = LoopbackAddress(port);
    connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    send(socket.get(), head.data(), head.size(), 0);
    for (int count = 1; bodySize > 0 && count > 0; bodySize -= count)
        count = send(socket.get(), buffer.data(), std::min<int64_t>(bodySize, buffer.size()), 0);
    constexpr std::string_view Success = "HTTP/1.1 20";
    int64_t received = recv(socket.get(), buffer.data(), Success.size(), MSG_WAITALL);
    const bool succeeded = std::string_view{buffer.data(), Success.size()} == Success;
    for (int count; (count = recv(socket.get(), buffer.data(), buffer.size(), 0)) > 0;)
        received += count;
    if (!succeeded || received < leastReply)
        throw EUserError("The request failed: " + head);
}

// One exchange with a blocking server that reads the head, runs the loop and checks nothing.
void BareExchange(const std::string& head, int64_t bodySize, int64_t leastReply,
                  const std::function<void(SOCKET, std::span<char>)>& loop)
{
    const auto listening = OpenSocket();
    BindSocket(listening.get(), LoopbackAddress(0));
    listen(listening.get(), 1);
    const std::jthread server{[&] {
        const TUniqueSocket socket{accept(listening.get(), nullptr, nullptr)};
        std::vector<char> chunk(TransferChunkSize);
        recv(socket.get(), chunk.data(), head.size(), MSG_WAITALL);
        constexpr std::string_view Reply = "HTTP/1.1 200 OK\r\n\r\n";
        send(socket.get(), Reply.data(), Reply.size(), 0);
        loop(socket.get(), chunk);
    }};
    Exchange(LocalPort(listening.get()), head, bodySize, leastReply);
}

// The two take turns, so that a change in the machine's load meets both.
std::pair<double, double> MedianTimes(int runs, const std::function<void()>& ours, const std::function<void()>& floor)
{
    std::vector<double> ourTimes, floorTimes;
    while (runs-- > 0) {
        ourTimes.push_back(Milliseconds(ours));
        floorTimes.push_back(Milliseconds(floor));
    }
    return {Median(ourTimes), Median(floorTimes)};
}

void ReportTransfer(const std::string& name, int64_t size, const std::function<void()>& ours,
                    const std::function<void()>& floor)
{
    const auto [ourTime, floorTime] = MedianTimes(Runs, ours, floor);
    Report(name, size / 1000 / ourTime, size / 1000 / floorTime, "MB/s");

    const size_t before = HeapBytesInUse();
    size_t peak = before;
    for (const auto run = std::async(std::launch::async, ours);
         run.wait_for(std::chrono::milliseconds{10}) != std::future_status::ready;)
        peak = std::max(peak, HeapBytesInUse());
    Report(name + ", most heap in use", (peak - before) / 1024.0, "KiB");
}

void MeasureDownload(const TShareConfig& config)
{
    const auto path = JoinPath(config.Root, "large.bin");
    {
        const auto file = OpenFileHandle(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
        CheckWin32(SetFilePointerEx(file.get(), {.QuadPart = DownloadSize}, nullptr, FILE_BEGIN));
        CheckWin32(SetEndOfFile(file.get()));
    }
    const auto head = Format("GET /large.bin HTTP/1.1\r\n{}\r\n", HostLine);
    const auto sendFile = [&](SOCKET socket, std::span<char> chunk) {
        const auto file = OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        for (DWORD count; ReadFile(file.get(), chunk.data(), chunk.size(), &count, nullptr) && count != 0;)
            send(socket, chunk.data(), count, 0);
    };
    ReportTransfer(
        "download of 1 GiB", DownloadSize, [&] { Exchange(config.Port, head, 0, DownloadSize); },
        [&] { BareExchange(head, 0, DownloadSize, sendFile); });
    TryDeleteFile(path);
}

void MeasureUpload(const TShareConfig& config, const std::string& token)
{
    const auto path = JoinPath(config.Root, "upload.bin");
    const auto head = Format("PUT /upload.bin HTTP/1.1\r\n{}Origin: http://127.0.0.1\r\nX-CSRF-Token: {}\r\n"
                             "Content-Length: {}\r\n\r\n",
                             HostLine, token, LargestUpload);
    const auto receiveFile = [&](SOCKET socket, std::span<char> chunk) {
        const auto file = OpenFileHandle(path, GENERIC_WRITE, 0, CREATE_NEW);
        DWORD written = 1;
        for (int64_t left = LargestUpload; left > 0 && written != 0; left -= written)
            WriteFile(file.get(), chunk.data(), std::max(0, recv(socket, chunk.data(), chunk.size(), 0)), &written,
                      nullptr);
        FlushFileBuffers(file.get());
    };
    ReportTransfer(
        "upload of 100 MB", LargestUpload,
        [&] {
            Exchange(config.Port, head, LargestUpload, 0);
            TryDeleteFile(path);
        },
        [&] {
            BareExchange(head, LargestUpload, 0, receiveFile);
            TryDeleteFile(path);
        });
}

void MeasureListing(const TShareConfig& config)
{
    constexpr std::array Extensions{"jpg", "docx", "mp4", "zip", "txt"};
    for (int i = 0; i < FolderSize; ++i) {
        const auto name = Format("文件 {}.{}", i * 7919 % FolderSize, Extensions[i % Extensions.size()]);
        OpenFileHandle(JoinPath(config.Root, name), GENERIC_WRITE, 0, CREATE_ALWAYS);
    }
    const auto enumerate = [pattern = Widen(JoinPath(config.Root, "*"))] {
        WIN32_FIND_DATAW found;
        const TUniqueSearch search{FindFirstFileW(pattern.c_str(), &found)};
        while (FindNextFileW(search.get(), &found)) {
        }
    };
    const auto [ours, floor] = MedianTimes(
        3 * Runs, [&] { Exchange(config.Port, PageRequest, 0, FolderSize * 100); }, enumerate);
    Report("page of a folder of 5,000 files, over HTTP", ours, floor, "ms");
}

// Connections that each send a byte every 100 ms, and come back as soon as they are closed.
class TTricklers {
public:
    TTricklers(int port, int count) : m_sockets(count), m_thread([=, this](std::stop_token stop) { Run(stop, port); })
    {}

    // They stop sending, and keep their connections open until they go.
    void FallSilent()
    {
        m_thread.request_stop();
        m_thread.join();
    }

private:
    static TUniqueSocket Connect(int port)
    {
        auto socket = OpenSocket();
        const auto address = LoopbackAddress(port);
        if (connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            !SetNonBlocking(socket.get()))
            return {};
        return socket;
    }

    void Run(const std::stop_token& stop, int port)
    {
        using namespace std::chrono_literals;
        char discarded[4096];
        while (!stop.stop_requested()) {
            for (auto& socket : m_sockets) {
                if (socket) {
                    const int received = recv(socket.get(), discarded, sizeof discarded, 0);
                    if (received == 0 || (received < 0 && !WouldBlock()))
                        socket = {};
                }
                if (!socket)
                    socket = Connect(port);
                if (socket && send(socket.get(), "G", 1, 0) != 1 && !WouldBlock())
                    socket = {};
            }
            std::this_thread::sleep_for(100ms);
        }
    }

    std::vector<TUniqueSocket> m_sockets;
    std::jthread m_thread;
};

// From the connect to the first byte of the reply, whatever its status.
double AnswerMilliseconds(int port)
{
    constexpr int GiveUp = 10000;
    const auto socket = OpenSocket();
    SetSocketOption(socket.get(), SOL_SOCKET, SO_RCVTIMEO, GiveUp);
    const auto address = LoopbackAddress(port);
    return Milliseconds([&] {
        connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        send(socket.get(), PageRequest.data(), static_cast<int>(PageRequest.size()), 0);
        char first;
        recv(socket.get(), &first, 1, 0);
    });
}

bool LoadsPage(int port)
{
    try {
        Exchange(port, PageRequest, 0, 1);
        return true;
    } catch (const EUserError&) {
        return false; // Busy.
    }
}

double MillisecondsUntilPageLoads(int port)
{
    using namespace std::chrono_literals;
    return Milliseconds([&] {
        while (!LoadsPage(port))
            std::this_thread::sleep_for(100ms);
    });
}

// 64 of them, as a careless or hostile device on the LAN could keep open. Once they stop, they either hang up or fall
// silent and keep their connections open.
void MeasureSlowClients(const TShareConfig& config)
{
    using namespace std::chrono_literals;
    constexpr int Answers = 50, Tricklers = 64;
    constexpr auto Settled = 4s; // Long enough for the first of them to have been timed out and to be back.
    const double plainPage = MedianMilliseconds(Answers, [&] { Exchange(config.Port, PageRequest, 0, 1); });
    std::vector<double> times;
    {
        const TTricklers tricklers{config.Port, Tricklers};
        std::this_thread::sleep_for(Settled);
        for (int i = 0; i < Answers; ++i)
            times.push_back(AnswerMilliseconds(config.Port));
    }
    const double afterHangingUp = MillisecondsUntilPageLoads(config.Port);
    double afterFallingSilent = 0;
    {
        TTricklers tricklers{config.Port, Tricklers};
        std::this_thread::sleep_for(Settled);
        tricklers.FallSilent();
        afterFallingSilent = MillisecondsUntilPageLoads(config.Port);
    }
    Report("64 slow clients: new connection answered, median", Median(times), plainPage, "ms");
    Report("64 slow clients: new connection answered, worst", std::ranges::max(times), plainPage, "ms");
    Report("64 slow clients hung up: page served after", afterHangingUp, plainPage, "ms");
    Report("64 slow clients fell silent: page served after", afterFallingSilent, plainPage, "ms");
}

// An open page asks once a second, all day, and each request has a thread of its own.
void MeasurePolling(TNativeShare& share, const TShareConfig& config)
{
    const auto poll = [&](int times) {
        while (times-- > 0)
            Exchange(config.Port, Format("GET /?im=chat HTTP/1.1\r\n{}\r\n", HostLine), 0, 0);
        share.Start(config); // Waits for the last threads.
    };
    poll(20);
    const double handles = CountKernelHandles(), heap = HeapBytesInUse();
    poll(2000);
    Report("handles gained by 2,000 chat polls", CountKernelHandles() - handles, "");
    Report("heap gained by 2,000 chat polls", (HeapBytesInUse() - heap) / 1024, "KiB");
}

} // namespace

int main()
{
    const TWinsock winsock;
    const int port = LocalPort(CreateListenSocket({"127.0.0.1", 0})->Socket.get());
    const TShareConfig config{JoinPath(ProgramFolder(), "shared"), "127.0.0.1", port, true};
    ForceFolders(config.Root);
    TNativeShare share;
    share.Start(config);
    MeasureDownload(config);
    MeasureUpload(config, share.CsrfToken());
    MeasureSlowClients(config);
    MeasureListing(config);
    MeasurePolling(share, config);
}
