// The MP4 container (ISO/IEC 14496-12) for one H.264 track.
#pragma once

#include "platform/Geometry.h"
#include "platform/Handles.h"

#include <optional>
#include <string>
#include <vector>

// Times are in Media Foundation's units of 100 ns. As on Windows, a plain file is unplayable until Finish adds the
// index. A fragmented one begins with its index and gets a fragment (moof and mdat) for each key frame's run of
// samples once the next key frame or Finish ends the run; a run still open is what a crash loses.
class TMp4Writer {
public:
    TMp4Writer(const std::string& path, bool fragmented);

    // Once, before the first sample.
    void Begin(TSize size, const std::string& sps, const std::string& pps);
    // A sample lasts until the next one; only the last keeps its own duration.
    void AddSample(const std::string& nalUnit, int64_t time, int64_t duration, bool keyFrame);
    void Finish();

private:
    struct TSample {
        int64_t Time;
        uint32_t Size;
        bool KeyFrame;
    };

    void Write(const std::string& bytes);
    std::string Movie(int64_t duration, const std::string& sampleTable, const std::string& extends) const;
    std::string SampleTable(const std::string& description) const;
    void WriteFragment(int64_t endTime);

    TUniqueHandle m_file;
    bool m_fragmented;
    TSize m_size;
    std::string m_description;
    std::vector<TSample> m_samples;
    int64_t m_endTime = 0;
    uint64_t m_dataSize = 0;
    std::string m_pending;      // The samples of the open fragment,
    size_t m_fragmentBegin = 0; // from this one on.
    uint32_t m_fragments = 0;
};

struct TMp4Summary {
    std::optional<TSize> VideoSize;
    uint64_t Duration = 0;
};

// Nothing unless the bytes are a finished MP4 file.
std::optional<TMp4Summary> ReadMp4Summary(std::string_view bytes);
