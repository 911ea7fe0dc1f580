#include "recorder/Mp4Index.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t HeaderSize = 8, LongHeaderSize = 16;

// The bytes are not an MP4 file of the kind we can join.
class EUnexpectedMp4 : public std::runtime_error {
public:
    EUnexpectedMp4() : std::runtime_error("unexpected MP4 layout") {}
};

uint64_t ReadNumber(std::string_view bytes, size_t offset, size_t count)
{
    if (offset > bytes.size() || bytes.size() - offset < count)
        throw EUnexpectedMp4{};
    uint64_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, count))
        value = value << 8 | byte;
    return value;
}

std::string Number(uint64_t value, int bytes)
{
    std::string text;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        text.push_back(static_cast<char>(value >> shift));
    return text;
}

std::string Be32(uint64_t value)
{
    return Number(value, 4);
}

std::string MakeBox(std::string_view type, const std::string& content)
{
    return Be32(HeaderSize + content.size()) + std::string{type} + content;
}

// A box whose content begins with a version byte and 24 bits of flags.
std::string MakeFullBox(std::string_view type, int version, const std::string& content)
{
    return MakeBox(type, Be32(uint32_t(version) << 24) + content);
}

struct TBox {
    std::string_view Type;
    std::string_view Content;
    std::string_view Whole;
};

std::vector<TBox> Children(std::string_view bytes)
{
    std::vector<TBox> boxes;
    while (!bytes.empty()) {
        uint64_t size = ReadNumber(bytes, 0, 4);
        uint64_t header = HeaderSize;
        if (size == 1) {
            size = ReadNumber(bytes, HeaderSize, 8);
            header = LongHeaderSize;
        } else if (size == 0) {
            size = bytes.size();
        }
        if (size < header || size > bytes.size())
            throw EUnexpectedMp4{};
        boxes.push_back({bytes.substr(4, 4), bytes.substr(header, size - header), bytes.substr(0, size)});
        bytes.remove_prefix(size);
    }
    return boxes;
}

std::optional<TBox> FindChild(std::string_view bytes, std::string_view type)
{
    for (const auto& box : Children(bytes)) {
        if (box.Type == type)
            return box;
    }
    return std::nullopt;
}

TBox RequireChild(std::string_view bytes, std::string_view type)
{
    if (auto box = FindChild(bytes, type))
        return *box;
    throw EUnexpectedMp4{};
}

int VersionOf(const TBox& box)
{
    return static_cast<int>(ReadNumber(box.Content, 0, 1));
}

uint32_t FlagsOf(const TBox& box)
{
    return static_cast<uint32_t>(ReadNumber(box.Content, 1, 3));
}

// The duration field of mvhd, tkhd and mdhd sits after the times, which version 1 makes 64-bit.
std::string WithDuration(const TBox& box, size_t offsetInVersion0, uint64_t duration)
{
    const bool wide = VersionOf(box) == 1;
    const size_t offset = wide ? offsetInVersion0 + 8 : offsetInVersion0;
    const int bytes = wide ? 8 : 4;
    ReadNumber(box.Content, offset, bytes); // The box is long enough.
    auto content = std::string{box.Content};
    content.replace(offset, bytes, Number(wide ? duration : std::min<uint64_t>(duration, UINT32_MAX), bytes));
    return MakeBox(box.Type, content);
}

constexpr size_t MovieDurationOffset = 16, TrackDurationOffset = 20, MediaDurationOffset = 16;
constexpr size_t TimeScaleOffset = 12, TrackIdOffset = 12;

uint32_t TimeScaleOf(const TBox& header)
{
    return static_cast<uint32_t>(ReadNumber(header.Content, TimeScaleOffset + (VersionOf(header) == 1 ? 8 : 0), 4));
}

struct TSampleDefaults {
    uint32_t Duration = 0, Size = 0, Flags = 0;
};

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

struct TTrackSamples {
    std::vector<TSample> Samples;
    std::vector<TChunk> Chunks;
    uint64_t DecodeTime = 0;
};

constexpr uint32_t NonSyncSample = 0x10000;

// One track fragment, with the data offsets of ISO/IEC 14496-12 8.8.7 and 8.8.8.
// Reading stops at the first sample that passes fileEnd, which the caller then finds cut short. A sample of no bytes
// is damage: a run of such samples could claim billions of them in a few bytes.
void ReadTrackFragment(const TBox& fragment, uint64_t moofOffset, uint32_t trackId, const TSampleDefaults& extends,
                       uint64_t fileEnd, TTrackSamples& track)
{
    constexpr uint32_t HasBaseOffset = 0x1, HasDescription = 0x2, HasDuration = 0x8, HasSize = 0x10, HasFlags = 0x20;
    const auto header = RequireChild(fragment.Content, "tfhd");
    const uint32_t headerFlags = FlagsOf(header);
    if (ReadNumber(header.Content, 4, 4) != trackId)
        return;
    size_t field = 8;
    auto optionalField = [&](uint32_t flag, size_t bytes, uint64_t fallback) {
        if (!(headerFlags & flag))
            return fallback;
        field += bytes;
        return ReadNumber(header.Content, field - bytes, bytes);
    };
    const uint64_t base = optionalField(HasBaseOffset, 8, moofOffset);
    optionalField(HasDescription, 4, 1);
    TSampleDefaults defaults;
    defaults.Duration = static_cast<uint32_t>(optionalField(HasDuration, 4, extends.Duration));
    defaults.Size = static_cast<uint32_t>(optionalField(HasSize, 4, extends.Size));
    defaults.Flags = static_cast<uint32_t>(optionalField(HasFlags, 4, extends.Flags));

    if (const auto decodeTime = FindChild(fragment.Content, "tfdt")) {
        const uint64_t start = ReadNumber(decodeTime->Content, 4, VersionOf(*decodeTime) == 1 ? 8 : 4);
        // A gap between fragments belongs to the sample before it, as a plain file has no other place for it.
        if (start > track.DecodeTime && !track.Samples.empty())
            track.Samples.back().Duration += static_cast<uint32_t>(start - track.DecodeTime);
        track.DecodeTime = std::max(track.DecodeTime, start);
    }

    constexpr uint32_t HasDataOffset = 0x1, HasFirstFlags = 0x4, EachDuration = 0x100, EachSize = 0x200,
                       EachFlags = 0x400, EachCompositionOffset = 0x800;
    uint64_t next = base;
    for (const auto& run : Children(fragment.Content)) {
        if (run.Type != "trun")
            continue;
        const uint32_t flags = FlagsOf(run);
        const auto count = static_cast<uint32_t>(ReadNumber(run.Content, 4, 4));
        size_t at = 8;
        auto readField = [&](size_t bytes) {
            at += bytes;
            return ReadNumber(run.Content, at - bytes, bytes);
        };
        if (flags & HasDataOffset)
            next = base + static_cast<int32_t>(readField(4));
        const std::optional<uint32_t> firstFlags =
            flags & HasFirstFlags ? std::optional{static_cast<uint32_t>(readField(4))} : std::nullopt;
        if (count != 0)
            track.Chunks.push_back({next, count});
        for (uint32_t index = 0; index < count; ++index) {
            TSample sample;
            sample.Offset = next;
            sample.Duration = flags & EachDuration ? static_cast<uint32_t>(readField(4)) : defaults.Duration;
            sample.Size = flags & EachSize ? static_cast<uint32_t>(readField(4)) : defaults.Size;
            uint32_t sampleFlags = index == 0 && firstFlags ? *firstFlags : defaults.Flags;
            if (flags & EachFlags)
                sampleFlags = static_cast<uint32_t>(readField(4));
            if (flags & EachCompositionOffset)
                sample.CompositionOffset = static_cast<int32_t>(readField(4));
            sample.Sync = !(sampleFlags & NonSyncSample);
            if (sample.Size == 0)
                throw EUnexpectedMp4{};
            next += sample.Size;
            track.DecodeTime += sample.Duration;
            track.Samples.push_back(sample);
            if (next > fileEnd)
                return;
        }
    }
}

std::string SampleTable(const TBox& descriptions, const TTrackSamples& track)
{
    const auto& samples = track.Samples;
    std::string times, offsets, syncs, sizes, chunks, chunkOffsets;
    uint32_t timeEntries = 0, offsetEntries = 0, syncCount = 0, chunkEntries = 0;
    bool anyOffset = false, negativeOffset = false, allSync = true, sameSize = true, wide = false;
    for (size_t index = 0; index < samples.size(); ++index) {
        const auto& sample = samples[index];
        if (index == 0 || sample.Duration != samples[index - 1].Duration) {
            times += Be32(1) + Be32(sample.Duration);
            ++timeEntries;
        } else {
            times.replace(times.size() - 8, 4, Be32(ReadNumber(times, times.size() - 8, 4) + 1));
        }
        if (index == 0 || sample.CompositionOffset != samples[index - 1].CompositionOffset) {
            offsets += Be32(1) + Be32(static_cast<uint32_t>(sample.CompositionOffset));
            ++offsetEntries;
        } else {
            offsets.replace(offsets.size() - 8, 4, Be32(ReadNumber(offsets, offsets.size() - 8, 4) + 1));
        }
        anyOffset |= sample.CompositionOffset != 0;
        negativeOffset |= sample.CompositionOffset < 0;
        allSync &= sample.Sync;
        if (sample.Sync) {
            syncs += Be32(index + 1);
            ++syncCount;
        }
        sameSize &= sample.Size == samples.front().Size;
        sizes += Be32(sample.Size);
    }
    for (size_t index = 0; index < track.Chunks.size(); ++index) {
        const auto& chunk = track.Chunks[index];
        if (index == 0 || chunk.Count != track.Chunks[index - 1].Count) {
            chunks += Be32(index + 1) + Be32(chunk.Count) + Be32(1);
            ++chunkEntries;
        }
        wide |= chunk.Offset > UINT32_MAX;
    }
    for (const auto& chunk : track.Chunks)
        chunkOffsets += wide ? Number(chunk.Offset, 8) : Be32(chunk.Offset);

    std::string table{descriptions.Whole};
    table += MakeFullBox("stts", 0, Be32(timeEntries) + times);
    if (anyOffset)
        table += MakeFullBox("ctts", negativeOffset ? 1 : 0, Be32(offsetEntries) + offsets);
    if (!allSync)
        table += MakeFullBox("stss", 0, Be32(syncCount) + syncs);
    table += MakeFullBox("stsc", 0, Be32(chunkEntries) + chunks);
    table += MakeFullBox("stsz", 0,
                         sameSize ? Be32(samples.front().Size) + Be32(samples.size())
                                  : Be32(0) + Be32(samples.size()) + sizes);
    table += MakeFullBox(wide ? "co64" : "stco", 0, Be32(track.Chunks.size()) + chunkOffsets);
    return MakeBox("stbl", table);
}

// The same box with some children replaced (by what edit gives) or dropped (when it gives an empty text).
template <class TEdit>
std::string Rebuild(const TBox& box, TEdit&& edit)
{
    std::string content;
    for (const auto& child : Children(box.Content)) {
        if (const std::optional<std::string> replaced = edit(child))
            content += *replaced;
        else
            content += child.Whole;
    }
    return MakeBox(box.Type, content);
}

bool HasChild(std::string_view content, std::string_view type)
{
    return FindChild(content, type).has_value();
}

std::optional<TJoinedIndex> JoinIndex(const TBox& movie, std::span<const TMp4Fragment> fragments, uint64_t fileEnd)
{
    const auto track = RequireChild(movie.Content, "trak");
    const auto trackHeader = RequireChild(track.Content, "tkhd");
    const auto trackId = static_cast<uint32_t>(
        ReadNumber(trackHeader.Content, TrackIdOffset + (VersionOf(trackHeader) == 1 ? 8 : 0), 4));
    const auto media = RequireChild(track.Content, "mdia");
    const auto mediaHeader = RequireChild(media.Content, "mdhd");
    const auto information = RequireChild(media.Content, "minf");
    const auto table = RequireChild(information.Content, "stbl");
    const auto descriptions = RequireChild(table.Content, "stsd");
    const auto movieHeader = RequireChild(movie.Content, "mvhd");

    TSampleDefaults extends;
    for (const auto& box : Children(RequireChild(movie.Content, "mvex").Content)) {
        if (box.Type == "trex" && ReadNumber(box.Content, 4, 4) == trackId) {
            extends = {static_cast<uint32_t>(ReadNumber(box.Content, 12, 4)),
                       static_cast<uint32_t>(ReadNumber(box.Content, 16, 4)),
                       static_cast<uint32_t>(ReadNumber(box.Content, 20, 4))};
        }
    }

    TJoinedIndex joined;
    TTrackSamples samples;
    for (const auto& [offset, bytes] : fragments) {
        // What the fragment adds is taken back if it was cut short; a copy of all before it would cost a long
        // recording seconds at its stop.
        const size_t sampleCount = samples.Samples.size(), chunkCount = samples.Chunks.size();
        const uint64_t decodeTime = samples.DecodeTime;
        const uint32_t lastDuration = samples.Samples.empty() ? 0 : samples.Samples.back().Duration;
        for (const auto& fragment : Children(RequireChild(bytes, "moof").Content)) {
            if (fragment.Type == "traf")
                ReadTrackFragment(fragment, offset, trackId, extends, fileEnd, samples);
        }
        const uint64_t end = offset + bytes.size();
        const bool whole =
            std::all_of(samples.Samples.begin() + sampleCount, samples.Samples.end(), [&](const TSample& sample) {
                return sample.Offset >= end && sample.Offset + sample.Size <= fileEnd;
            });
        if (!whole) { // Cut short: this fragment and whatever follows it are dropped.
            samples.Samples.resize(sampleCount);
            samples.Chunks.resize(chunkCount);
            samples.DecodeTime = decodeTime;
            if (sampleCount != 0)
                samples.Samples.back().Duration = lastDuration;
            break;
        }
        joined.DataEnd = end;
        if (!samples.Samples.empty())
            joined.DataEnd = std::max(joined.DataEnd, samples.Samples.back().Offset + samples.Samples.back().Size);
    }
    if (samples.Samples.empty())
        return std::nullopt;

    uint64_t mediaDuration = 0;
    for (const auto& sample : samples.Samples)
        mediaDuration += sample.Duration;
    const uint32_t mediaScale = TimeScaleOf(mediaHeader), movieScale = TimeScaleOf(movieHeader);
    if (mediaScale == 0)
        throw EUnexpectedMp4{};
    const uint64_t movieDuration = mediaDuration * movieScale / mediaScale;

    const auto newTable = SampleTable(descriptions, samples);
    const auto newInformation = Rebuild(information, [&](const TBox& child) -> std::optional<std::string> {
        return child.Type == "stbl" ? std::optional{newTable} : std::nullopt;
    });
    const auto newMedia = Rebuild(media, [&](const TBox& child) -> std::optional<std::string> {
        if (child.Type == "mdhd")
            return WithDuration(child, MediaDurationOffset, mediaDuration);
        return child.Type == "minf" ? std::optional{newInformation} : std::nullopt;
    });
    const auto newTrack = Rebuild(track, [&](const TBox& child) -> std::optional<std::string> {
        if (child.Type == "tkhd")
            return WithDuration(child, TrackDurationOffset, movieDuration);
        return child.Type == "mdia" ? std::optional{newMedia} : std::nullopt;
    });
    bool firstTrack = true;
    joined.Movie = Rebuild(movie, [&](const TBox& child) -> std::optional<std::string> {
        if (child.Type == "mvhd")
            return WithDuration(child, MovieDurationOffset, movieDuration);
        if (child.Type == "trak")
            return std::exchange(firstTrack, false) ? newTrack : std::string{};
        return child.Type == "mvex" ? std::optional{std::string{}} : std::nullopt;
    });
    return joined;
}

} // namespace

std::optional<bool> IsFragmentedIndex(std::string_view movie)
{
    try {
        return HasChild(RequireChild(movie, "moov").Content, "mvex");
    } catch (const EUnexpectedMp4&) {
        return std::nullopt;
    }
}

std::optional<TJoinedIndex> JoinFragmentIndex(std::string_view movie, std::span<const TMp4Fragment> fragments,
                                              uint64_t fileEnd)
{
    try {
        return JoinIndex(RequireChild(movie, "moov"), fragments, fileEnd);
    } catch (const EUnexpectedMp4&) {
        return std::nullopt;
    }
}
