// H.264 as the encoder delivers it, and as RTMP's video messages carry it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the units of a frame are told apart. Neither form can be told from the bytes alone: a length of 1 or of 256 to
// 511 begins with the bytes of a start code, and a start code with the unit's first byte reads as such a length.
enum class TNalFraming {
    StartCodes, // The byte stream of Annex B, as MFVideoFormat_H264 carries it.
    Lengths,    // Each unit after its length in 32 bits, as MP4 and RTMP carry it.
};

// The units point into the data and are not empty.
std::vector<std::string_view> SplitNalUnits(std::string_view data, TNalFraming framing);

struct TParameterSets {
    std::string Sps;
    std::string Pps;

    bool operator==(const TParameterSets&) const = default;
    bool AreValid() const;
};

// The last unit of each kind wins; a kind that the data lacks stays as it is.
void ExtractParameterSets(std::string_view data, TNalFraming framing, TParameterSets& sets);

// The payload of the video message that tells the decoder the parameter sets.
std::string AvcSequenceHeader(const TParameterSets& sets);
// The payload of a frame's video message; empty when it holds no picture. Usable parameter sets move into sets.
std::string AvcFrame(std::string_view data, TNalFraming framing, TParameterSets& sets);
