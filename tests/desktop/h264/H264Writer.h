// Real H.264 (Constrained Baseline) without compression: a macroblock is either sent as it is (I_PCM) or, when it has
// not changed, skipped. Any decoder gives back exactly the pictures that went in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Each result is one NAL unit, without a start code or a length.
class TH264Writer {
public:
    // Both are even.
    TH264Writer(int width, int height);

    std::string Sps() const;
    std::string Pps() const;
    // The picture is NV12 without padding. The first one is a key frame in any case.
    std::string Encode(std::span<const uint8_t> nv12, bool keyFrame);

private:
    int m_width, m_height;
    int m_columns, m_rows;           // Of macroblocks.
    std::vector<uint8_t> m_previous; // The last picture, macroblock by macroblock.
    unsigned m_frameNumber = 0;
    unsigned m_keyFrames = 0;
};
