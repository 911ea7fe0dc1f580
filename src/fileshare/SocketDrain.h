// Connections that have had their reply while their peer may still be sending. Closing a socket with unread data
// resets the connection, and the peer could lose the reply; so each is read and discarded until the peer closes it,
// for a second and a mebibyte at most. One thread does it for all of them, so that no one else ever waits on a peer.
#pragma once

#include "platform/Sockets.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class TSocketDrain {
public:
    TSocketDrain();
    // Shuts the sending direction down, and closes the socket later. Never waits.
    void Add(TUniqueSocket socket);

private:
    struct TDraining {
        TUniqueSocket Socket;
        std::chrono::milliseconds Deadline;
        int Drained = 0;
    };

    void Run(const std::stop_token& stop);
    // Whether it is done with.
    static bool ReadAvailable(TDraining& draining);

    std::mutex m_lock;
    std::condition_variable_any m_added;
    std::vector<TDraining> m_arrived; // Guarded by m_lock; the thread takes them over.
    std::jthread m_thread;
};
