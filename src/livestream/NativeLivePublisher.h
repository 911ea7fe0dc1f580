// The thread that captures an area of the screen, encodes it and publishes it. It runs until it fails or is destroyed.
#pragma once

#include "platform/Geometry.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

constexpr const char* CaptureSourceName = "desktop";

struct TPublisherSettings {
    TRect Area;
    int Fps = 0;
    int Quality = 0;
    int RtmpPort = 0;
    std::string StreamPath;
    std::string PublishSecret;

    // In bits per second.
    int Bitrate() const;
};

class TNativeLivePublisher {
public:
    explicit TNativeLivePublisher(TPublisherSettings settings);

    // The media server has accepted the stream.
    bool IsStreaming() const { return m_streaming; }
    // Empty while all is well.
    std::string GetError() const;

private:
    void Run(const std::stop_token& stop);
    void Publish(const std::stop_token& stop);

    const TPublisherSettings m_settings;
    std::atomic<bool> m_streaming = false;
    mutable std::mutex m_errorLock;
    std::string m_lastError;
    std::jthread m_thread;
};
