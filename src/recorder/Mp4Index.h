// The index of a plain MP4 file, made from the boxes of a fragmented one. Bytes in, bytes out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A whole moof box, and where it lies in its file.
struct TMp4Fragment {
    uint64_t Offset = 0;
    std::string Bytes;
};

struct TJoinedIndex {
    std::string Movie;    // A moov box that lists each sample of the first track where it lies in the file.
    uint64_t DataEnd = 0; // Where the data of the last whole fragment ends.
};

// Whether a moov box is the index of a fragmented file; nothing when it is not one that can be read.
std::optional<bool> IsFragmentedIndex(std::string_view movie);

// From the fragments in file order. The first whose data goes past fileEnd is left out, with those after it. Nothing
// when no sample is left or the boxes are not as ISO/IEC 14496-12 lays them out.
std::optional<TJoinedIndex> JoinFragmentIndex(std::string_view movie, std::span<const TMp4Fragment> fragments,
                                              uint64_t fileEnd);
