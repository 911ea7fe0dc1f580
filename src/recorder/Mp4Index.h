// The index of a plain MP4 file, made from the boxes of a fragmented one, and read back. Bytes in, bytes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Part of a file.
struct TByteRange {
    uint64_t Offset = 0;
    uint64_t Size = 0;
    uint64_t End() const { return Offset + Size; }
};

// The most samples a join lists; a longer file is left fragmented, which plays as well. At 30 frames a second this is
// 38 hours, and it keeps the join's memory near 100 MB.
constexpr size_t MaxJoinedSamples = size_t{1} << 22;

// Whether a moov box is the index of a fragmented file; nothing when it is not one that can be read.
std::optional<bool> IsFragmentedIndex(std::string_view movie);

// Where the samples that a plain moov box lists lie, in the order it lists them. Nothing unless it is the index of one
// track that can be read, listing at most MaxJoinedSamples.
std::optional<std::vector<TByteRange>> PlainIndexSamples(std::string_view movie);

enum class TFragmentFit {
    Whole,
    Damaged, // Cut short or not as ISO/IEC 14496-12 lays it out: it and all after it are dropped.
    TooLong, // Past MaxJoinedSamples.
};

// Collects the samples of the first track, fragment by fragment in file order, for a moov box that lists them all.
class TFragmentJoin {
public:
    // Nothing when the moov box is not the index of a fragmented file whose first track can be joined. A child box
    // that cannot be read ends the moov box: the boxes before it are kept.
    static std::optional<TFragmentJoin> Begin(std::string_view movie);

    // A whole moof box, where it lies, and the content of the mdat box that follows it. Each sample must lie in that
    // content, after the one before it. A fragment that does not fit adds nothing.
    TFragmentFit Add(uint64_t moofOffset, std::string_view moof, TByteRange data);

    // The moov box of a plain file; nothing when no sample was added.
    std::optional<std::string> Finish() const;

    struct TSample {
        uint64_t Offset = 0;
        uint32_t Size = 0;
        uint32_t Duration = 0;
        int32_t CompositionOffset = 0;
        bool Sync = true;
    };
    struct TChunk {
        uint64_t Offset = 0;
        uint32_t Count = 0;
    };
    struct TDefaults {
        uint32_t Duration = 0, Size = 0, Flags = 0;
    };

private:
    TFragmentJoin() = default;
    std::string JoinedMovie() const;

    std::string m_movie;
    uint32_t m_trackId = 0;
    TDefaults m_extends;
    std::vector<TSample> m_samples;
    std::vector<TChunk> m_chunks;
    uint64_t m_decodeTime = 0;
};
