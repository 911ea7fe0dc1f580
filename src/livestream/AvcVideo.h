// H.264 as the encoder delivers it, and as RTMP's video messages carry it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Takes start codes, or 32-bit lengths when there is no start code. The units point into the data and are not empty.
std::vector<std::string_view> SplitNalUnits(std::string_view data);

struct TParameterSets {
    std::string Sps;
    std::string Pps;

    bool operator==(const TParameterSets&) const = default;
    bool AreValid() const;
};

// The last unit of each kind wins; a kind that the data lacks stays as it is.
void ExtractParameterSets(std::string_view data, TParameterSets& sets);

// The payload of the video message that tells the decoder the parameter sets.
std::string AvcSequenceHeader(const TParameterSets& sets);
// The payload of a frame's video message; empty when it holds no picture. Usable parameter sets move into sets.
std::string AvcFrame(std::string_view data, TParameterSets& sets);
