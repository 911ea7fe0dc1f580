// Writing and measuring MP4 files through Media Foundation.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/MediaFoundation.h"
#include "recorder/SamplePool.h"

#include <chrono>
#include <optional>
#include <span>

using TMediaTime = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// One H.264 track, from the system's software encoder. The file is written as a fragmented MP4 with a key frame every
// second, so destroying the writer without Finish loses only the samples since the last key frame; Finish makes a
// plain MP4 of it.
class TMFVideoWriter {
public:
    TMFVideoWriter(const TMediaFoundation& mediaFoundation, const std::string& path, TSize size, int fps, int bitrate);

    // The rows run from the top down; the pixels are copied.
    void WriteFrame(std::span<const TPixel> pixels, TMediaTime time, TMediaTime duration);
    void Finish();

private:
    const TMediaFoundation& m_mediaFoundation;
    std::string m_path;
    TSize m_size;
    TSamplePool m_samples;              // Outlives the sink writer, which may still hold some of them.
    ComPtr<IMFSinkWriter> m_sinkWriter; // Empty once the file is finished.
    DWORD m_streamIndex = 0;
};

struct TVideoInfo {
    TSize Size;
    int64_t DurationMs = 0; // 0 when the file does not tell.
};

// Nothing for a file that holds no readable video.
std::optional<TVideoInfo> ProbeMp4File(const TMediaFoundation& mediaFoundation, const std::string& path);
