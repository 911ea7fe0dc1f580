// Measures pictures and videos off the GUI thread.
#pragma once

#include "recorder/RecordingLibrary.h"

#include <atomic>
#include <thread>

// Starts at once. Destroying it waits only for the file that is being read.
class TMetadataThread {
public:
    explicit TMetadataThread(std::vector<std::string> paths);

    bool Finished() const { return m_finished; }
    // Once it has finished: the files that could be read.
    const std::vector<TMediaMetadata>& Items() const { return m_items; }

private:
    void Execute(std::stop_token stop, const std::vector<std::string>& paths);

    std::vector<TMediaMetadata> m_items;
    std::atomic<bool> m_finished = false;
    std::jthread m_thread;
};
