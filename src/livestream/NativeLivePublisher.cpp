#include "livestream/NativeLivePublisher.h"

#include "livestream/NativeRTMP.h"

#include "livestream/NV12.h"
#include "livestream/NativeH264.h"
#include "platform/PreciseTimer.h"
#include "platform/Screen.h"

using namespace std::chrono_literals;

namespace {

using TClock = TPreciseTimer::TClock;
using TMediaTime = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int MinBitrate = 300'000, MaxBitrate = 20'000'000;
constexpr TClock::duration LongestSleep = 20ms; // So that a stop is noticed soon at any frame rate.

// Grabs the area with the pointer in it. An odd size gains a black column or row.
class TFrameSource {
public:
    explicit TFrameSource(const TRect& area)
        : m_area(area), m_bitmap((area.Width() + 1) & ~1, (area.Height() + 1) & ~1),
          m_nv12(NV12Size(m_bitmap.Width(), m_bitmap.Height()))
    {
        // Nothing would wipe the pointer off the extra column again.
        IntersectClipRect(m_bitmap.Dc(), 0, 0, area.Width(), area.Height());
    }

    TSize Size() const { return m_bitmap.Size(); }

    std::span<const uint8_t> Capture()
    {
        CopyScreenRect(m_area, m_bitmap);
        DrawMouseCursor(m_bitmap, m_area.TopLeft());
        ConvertToNV12(m_bitmap.Pixels().data(), m_nv12.data(), m_bitmap.Width(), m_bitmap.Height());
        return m_nv12;
    }

private:
    TRect m_area;
    TBitmap m_bitmap;
    std::vector<uint8_t> m_nv12;
};

} // namespace

int TPublisherSettings::Bitrate() const
{
    const double bitsPerPixel = static_cast<float>(Quality) / 500.0F + 0.04;
    return std::clamp(Round(bitsPerPixel * Area.Width() * Area.Height() * Fps), MinBitrate, MaxBitrate);
}

TNativeLivePublisher::TNativeLivePublisher(TPublisherSettings settings)
    : m_settings(std::move(settings)), m_thread([this](std::stop_token stop) { Run(stop); })
{}

std::string TNativeLivePublisher::GetError() const
{
    const std::scoped_lock guard{m_errorLock};
    return m_lastError;
}

void TNativeLivePublisher::Run(const std::stop_token& stop)
{
    try {
        Publish(stop);
    } catch (const std::exception& error) {
        const std::scoped_lock guard{m_errorLock};
        if (!stop.stop_requested()) // Stopping breaks off whatever the RTMP client is doing.
            m_lastError = error.what();
    }
    m_streaming = false;
}

void TNativeLivePublisher::Publish(const std::stop_token& stop)
{
    const TMediaFoundation media;
    TFrameSource source{m_settings.Area};
    TNativeRTMP rtmp{m_settings.RtmpPort, m_settings.StreamPath, "publisher", m_settings.PublishSecret};
    const std::stop_callback abort{stop, [&rtmp] { rtmp.Abort(); }};

    TParameterSets sets;
    const auto sendSample = [&](std::string_view data, int64_t time) {
        if (!m_streaming) {
            ExtractParameterSets(data, TNativeH264Encoder::Framing, sets);
            if (sets.Sps.empty() || sets.Pps.empty())
                return;
            rtmp.StartPublishing(sets);
            m_streaming = true;
        }
        rtmp.SendVideoFrame(data, TNativeH264Encoder::Framing, time);
    };
    TNativeH264Encoder encoder{media, source.Size(), m_settings.Fps, m_settings.Bitrate(), sendSample};
    ExtractParameterSets(encoder.Header(), TNativeH264Encoder::Framing, sets);

    TPreciseTimer timer;
    const auto start = TClock::now();
    for (auto due = start; !stop.stop_requested();) {
        const auto now = TClock::now();
        if (now < due) {
            timer.SleepFor(std::min(due - now, LongestSleep));
            continue;
        }
        encoder.Encode(source.Capture(), std::chrono::duration_cast<TMediaTime>(now - start).count());
        due = now + 1000ms / m_settings.Fps; // From this capture on, so slow frames do not queue up.
    }
}
