// The MP4 container (ISO/IEC 14496-12) for one H.264 track.
#pragma once

#include "platform/Geometry.h"
#include "platform/Handles.h"

#include <optional>
#include <string>
#include <vector>

// Times are in Media Foundation's units of 100 ns. As on Windows, the file is unplayable until Finish adds the index.
class TMp4Writer {
public:
    explicit TMp4Writer(const std::string& path);

    // A sample lasts until the next one; only the last keeps its own duration.
    void AddSample(const std::string& nalUnit, int64_t time, int64_t duration, bool keyFrame);
    void Finish(TSize size, const std::string& sps, const std::string& pps);

private:
    struct TSample {
        int64_t Time;
        uint32_t Size;
        bool KeyFrame;
    };

    void Write(const std::string& bytes);
    std::string SampleTable(const std::string& description) const;

    TUniqueHandle m_file;
    std::vector<TSample> m_samples;
    int64_t m_endTime = 0;
    uint64_t m_dataSize = 0;
};

struct TMp4Summary {
    std::optional<TSize> VideoSize;
    uint64_t Duration = 0;
};

// Nothing unless the bytes are a finished MP4 file.
std::optional<TMp4Summary> ReadMp4Summary(std::string_view bytes);
