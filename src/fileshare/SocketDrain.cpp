#include "fileshare/SocketDrain.h"

#include "platform/DateTime.h"

using namespace std::chrono_literals;

namespace {

constexpr auto LongestDrain = 1s;
constexpr int MostBytes = 1 << 20;
// A flood of connections must not pile up sockets; the oldest is then closed at once.
constexpr size_t MostDraining = 256;
constexpr int PollStep = 50; // Milliseconds, for a socket that has just arrived.

} // namespace

TSocketDrain::TSocketDrain() : m_thread([this](std::stop_token stop) { Run(stop); }) {}

void TSocketDrain::Add(TUniqueSocket socket)
{
    shutdown(socket.get(), SD_SEND);
    {
        const std::lock_guard lock{m_lock};
        m_arrived.push_back({std::move(socket), TickCount() + LongestDrain});
    }
    m_added.notify_one();
}

void TSocketDrain::Run(const std::stop_token& stop)
{
    std::vector<TDraining> draining;
    std::vector<WSAPOLLFD> polled;
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock{m_lock};
            if (draining.empty() && !m_added.wait(lock, stop, [this] { return !m_arrived.empty(); }))
                return;
            std::ranges::move(m_arrived, std::back_inserter(draining));
            m_arrived.clear();
        }
        if (draining.size() > MostDraining)
            draining.erase(draining.begin(), draining.end() - MostDraining);

        polled.clear();
        for (const auto& entry : draining)
            polled.push_back({.fd = entry.Socket.get(), .events = POLLRDNORM});
        if (WSAPoll(polled.data(), static_cast<ULONG>(polled.size()), PollStep) == SOCKET_ERROR)
            std::this_thread::sleep_for(std::chrono::milliseconds{PollStep});
        const auto now = TickCount();
        for (size_t i = 0; i < draining.size(); ++i) {
            if (polled[i].revents != 0 && ReadAvailable(draining[i]))
                draining[i].Deadline = now;
        }
        std::erase_if(draining, [now](const auto& entry) { return entry.Deadline <= now; });
    }
}

bool TSocketDrain::ReadAvailable(TDraining& draining)
{
    char discarded[4096];
    while (draining.Drained < MostBytes) {
        const int count = recv(draining.Socket.get(), discarded, sizeof discarded, 0);
        if (count < 1)
            return count == 0 || !WouldBlock();
        draining.Drained += count;
    }
    return true;
}
