// Windows' H.264 encoder, set up for browsers: Baseline profile, low latency, a key frame every two seconds.
#pragma once

#include "livestream/AvcVideo.h"
#include "platform/Geometry.h"
#include "platform/MediaFoundation.h"

#include <mftransform.h>

#include <functional>
#include <span>

// Use it on the thread that made it. Times are in units of 100 ns.
class TNativeH264Encoder {
public:
    using TSampleEvent = std::function<void(std::string_view data, int64_t time)>;
    // Of the frames and of the header: what the output type MFVideoFormat_H264 stands for.
    static constexpr TNalFraming Framing = TNalFraming::StartCodes;

    // The size is even.
    TNativeH264Encoder(const TMediaFoundation& media, TSize size, int fps, int bitrate, TSampleEvent onSample);
    ~TNativeH264Encoder();

    // The parameter sets, if the encoder offers them ahead of its frames.
    const std::string& Header() const { return m_header; }
    // Delivers every frame that comes out before it returns.
    void Encode(std::span<const uint8_t> nv12, int64_t time);

private:
    void ConfigureCodec();
    ComPtr<IMFMediaType> CreateVideoType(const GUID& subtype, std::string_view step) const;
    ComPtr<IMFSample> CreateInputSample(std::span<const uint8_t> nv12, int64_t time) const;
    ComPtr<IMFSample> CreateOutputSample() const;
    void DrainOutput();
    void Deliver(IMFSample& sample);
    void FollowStreamChange();
    void ReadHeader();

    const TMediaFoundation& m_media;
    TSize m_size;
    int m_fps;
    TSampleEvent m_onSample;
    ComPtr<IMFTransform> m_transform;
    MFT_OUTPUT_STREAM_INFO m_outputInfo{};
    ComPtr<IMFSample> m_unusedOutput; // Offered to the encoder, which had nothing to put in it.
    std::string m_header;
};
