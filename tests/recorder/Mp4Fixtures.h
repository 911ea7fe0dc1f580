// Fragmented and plain MP4 files made box by box, and what a player reads back from them.
#pragma once

#include "TestSupport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes the highest byte first, as MP4 does: Number(0x1234, 2) gives the bytes 12 34. Bytes above
// the asked width are dropped without notice, and a width over 8 would shift too far.
inline std::string Number(uint64_t value, int bytes)
{
    std::string text;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        text.push_back(static_cast<char>(value >> shift));
    return text;
}

inline std::string Be32(uint64_t value)
{
    return Number(value, 4);
}

// The size counts its own 8 bytes of header, so an empty box has size 8. The type must be exactly
// four characters, or every later offset shifts.
inline std::string Box(std::string_view type, const std::string& content)
{
    return Be32(8 + content.size()) + std::string{type} + content;
}

// The version is the top byte and the flags the lower three, so 1 << 24 | 0x1 means version 1 with
// flag 1.
inline std::string FullBox(std::string_view type, uint32_t versionAndFlags, const std::string& content)
{
    return Box(type, Be32(versionAndFlags) + content);
}

inline std::string Zeros(size_t count)
{
    return std::string(count, '\0');
}

// At 1000 units a second a unit is a millisecond. NonSync is the sample flag that marks a frame as
// no key frame; flags of 0 mean a key frame.
constexpr uint32_t TimeScale = 1000, NonSync = 0x10000;

// One track at 1000 units a second, whose samples default to 4 bytes, 40 units and not being key frames; what follows
// its boxes is appended to the moov box.
inline std::string FragmentedMovie(const std::string& more = "")
{
    // The duration stays 0 here and sits 16 bytes into the content, after the version, two times
    // and the time scale; a join has to fill it in.
    const auto movieHeader = FullBox("mvhd", 0, Zeros(8) + Be32(TimeScale) + Be32(0) + Zeros(80));
    const auto trackHeader = FullBox("tkhd", 3, Zeros(8) + Be32(1) + Zeros(68));
    const auto mediaHeader = FullBox("mdhd", 0, Zeros(8) + Be32(TimeScale) + Be32(0) + Zeros(4));
    // The tables must be present but list nothing, as the samples are described by the fragments.
    const auto emptyTables = FullBox("stts", 0, Be32(0)) + FullBox("stsc", 0, Be32(0)) +
                             FullBox("stsz", 0, Be32(0) + Be32(0)) + FullBox("stco", 0, Be32(0));
    const auto table = Box("stbl", FullBox("stsd", 0, Be32(1) + Box("avc1", "description")) + emptyTables);
    const auto media = Box("mdia", mediaHeader + FullBox("hdlr", 0, Zeros(4) + "vide" + Zeros(13)) +
                                       Box("minf", FullBox("vmhd", 1, Zeros(8)) + table));
    // In order: track 1, sample description 1, then the default duration, size and flags that a
    // fragment falls back on.
    const auto extends = Box("mvex", FullBox("trex", 0, Be32(1) + Be32(1) + Be32(40) + Be32(4) + Be32(NonSync)));
    return Box("moov", movieHeader + Box("trak", trackHeader + media) + extends + more);
}

// The index of a plain file with one 4-byte sample in each chunk.
inline std::string PlainMovie(const std::vector<uint32_t>& chunkOffsets)
{
    // Offsets count from the start of the file. After a 24-byte ftyp box and the 8-byte header of
    // mdat, the first sample is at 32.
    std::string offsets;
    for (const auto offset : chunkOffsets)
        offsets += Be32(offset);
    const auto count = Be32(chunkOffsets.size());
    // One stts run covers all samples, one stsc entry gives each chunk one sample, and stsz holds
    // the common size 4 in place of a list. There is no stss box, which makes every sample a key
    // frame.
    const auto table = Box("stbl", FullBox("stsd", 0, Be32(1) + Box("avc1", "description")) +
                                       FullBox("stts", 0, Be32(1) + count + Be32(40)) +
                                       FullBox("stsc", 0, Be32(1) + Be32(1) + Be32(1) + Be32(1)) +
                                       FullBox("stsz", 0, Be32(4) + count) + FullBox("stco", 0, count + offsets));
    const auto media =
        Box("mdia", FullBox("mdhd", 0, Zeros(8) + Be32(TimeScale) + Be32(0) + Zeros(4)) + Box("minf", table));
    return Box("moov", FullBox("mvhd", 0, Zeros(8) + Be32(TimeScale) + Be32(0) + Zeros(80)) +
                           Box("trak", FullBox("tkhd", 3, Zeros(8) + Be32(1) + Zeros(68)) + media));
}

// A fragment whose data offsets count from the moof, with the first sample a key frame.
inline std::string FragmentFromMoof(const std::string& samples, uint32_t count)
{
    // Built twice: first with offset 0 to learn the size, then with the real offset. This works
    // because the offset takes 4 bytes whatever its value. Here the moof is 92 bytes, so the data
    // starts at 100, past the header of mdat.
    auto moof = [&](uint32_t dataOffset) {
        // The flags announce a data offset and separate flags for the first sample; those are 0, a
        // key frame. The other samples use the track's defaults. The count is not compared with
        // the data, so damaged runs can be made too.
        const auto run = FullBox("trun", 0x1 | 0x4, Be32(count) + Be32(dataOffset) + Be32(0));
        return Box("moof", FullBox("mfhd", 0, Be32(1)) + Box("traf", FullBox("tfhd", 0x20000, Be32(1)) +
                                                                         FullBox("tfdt", 1 << 24, Number(0, 8)) + run));
    };
    const auto size = moof(0).size();
    return moof(static_cast<uint32_t>(size + 8)) + Box("mdat", samples);
}

// A fragment at the given file offset with an absolute data offset, 5-byte samples of 50 units, a decode time after
// a gap, and composition offsets.
inline std::string FragmentWithBase(uint64_t at, uint64_t decodeTime)
{
    auto moof = [&](uint64_t base) {
        // The flags announce a base offset, a default duration and a default size, and the fields
        // must follow in that order.
        const auto header = FullBox("tfhd", 0x1 | 0x8 | 0x10, Be32(1) + Number(base, 8) + Be32(50) + Be32(5));
        // Version 1 makes composition offsets signed, which the -50 needs. After the count and
        // data offset, each sample has its flags and then its composition offset: 0 and 0, then
        // NonSync and -50.
        const auto run = FullBox("trun", 1 << 24 | 0x1 | 0x400 | 0x800,
                                 Be32(2) + Be32(0) + Be32(0) + Be32(0) + Be32(NonSync) + Be32(uint32_t(-50)));
        return Box("moof",
                   FullBox("mfhd", 0, Be32(2)) + Box("traf", header + FullBox("tfdt", 0, Be32(decodeTime)) + run));
    };
    const auto size = moof(0).size();
    return moof(at + size + 8) + Box("mdat", "dddddeeeee");
}

inline std::string FileType()
{
    return Box("ftyp", "iso6" + Zeros(4) + "iso6mp41");
}

// What a dead recording leaves: two whole fragments and a third cut short.
inline std::string DeadRecording()
{
    auto bytes = FileType() + FragmentedMovie() + FragmentFromMoof("aaaabbbbcccc", 3);
    // The size is read before anything is appended, so it is the offset at which this fragment
    // begins. The first fragment ends at 3 × 40 = 120, so a decode time of 200 leaves a gap of 80.
    bytes += FragmentWithBase(bytes.size(), 200);
    // The cut keeps the whole moof, the header of mdat and 3 bytes of data, one short of the first
    // 4-byte sample, so no sample of this fragment is whole.
    constexpr size_t MoofSize = 92, CutInData = MoofSize + 8 + 3;
    return bytes + FragmentFromMoof("ffffgggg", 2).substr(0, CutInData);
}

// The reverse of Number. Near the end of the bytes it reads only what is there; an offset past the
// end throws.
inline uint64_t Read(std::string_view bytes, size_t offset, size_t count)
{
    uint64_t value = 0;
    // Unsigned, as a negative char would set all the higher bits of the value.
    for (const unsigned char byte : bytes.substr(offset, count))
        value = value << 8 | byte;
    return value;
}

// The boxes directly inside, by type; the last of a type wins.
inline std::vector<std::pair<std::string, std::string_view>> Children(std::string_view bytes)
{
    std::vector<std::pair<std::string, std::string_view>> boxes;
    while (bytes.size() >= 8) {
        const auto size = Read(bytes, 0, 4);
        boxes.emplace_back(std::string{bytes.substr(4, 4)}, bytes.substr(8, size - 8));
        bytes.remove_prefix(size);
    }
    return boxes;
}

// Returns the first box of the type. The view points into the caller's bytes, not into the
// temporary list.
inline std::optional<std::string_view> FindChild(std::string_view bytes, std::string_view type)
{
    for (const auto& [name, content] : Children(bytes)) {
        if (name == type)
            return content;
    }
    return std::nullopt;
}

inline std::string_view Child(std::string_view bytes, std::string_view type)
{
    const auto child = FindChild(bytes, type);
    // FAIL throws and so ends the test, which lets callers nest these calls without checking each
    // level.
    if (!child)
        FAIL("no box ", type);
    return child.value_or("");
}

// Each type is followed by a space, the last one too, so expected strings end in one.
inline std::string Types(std::string_view bytes)
{
    std::string types;
    for (const auto& [name, content] : Children(bytes))
        types += name + " ";
    return types;
}

struct TPlainSample {
    std::string Bytes;
    uint32_t Duration;
    bool Sync;
    int32_t CompositionOffset;
};

// The samples that a player finds through the plain index: bytes, duration, "key" for a key frame, composition offset.
inline std::string PlainSamples(std::string_view file)
{
    const auto table = Child(Child(Child(Child(Child(file, "moov"), "trak"), "mdia"), "minf"), "stbl");
    const auto times = Child(table, "stts"), sizes = Child(table, "stsz"), chunks = Child(table, "stsc"),
               offsets = Child(table, "stco");
    const auto syncs = FindChild(table, "stss"), shifts = FindChild(table, "ctts");
    std::vector<uint32_t> durations, sampleSizes, perChunk;
    // Each entry is a run of a count and a duration: (2, 40) and (1, 120) unfold to 40, 40, 120.
    for (size_t entry = 0; entry < Read(times, 4, 4); ++entry)
        durations.insert(durations.end(), Read(times, 8 + 8 * entry, 4), Read(times, 12 + 8 * entry, 4));
    for (size_t index = 0; index < Read(sizes, 8, 4); ++index)
        sampleSizes.push_back(Read(sizes, 4, 4) ? Read(sizes, 4, 4) : Read(sizes, 12 + 4 * index, 4));
    const size_t chunkCount = Read(offsets, 4, 4), chunkEntries = Read(chunks, 4, 4);
    for (size_t chunk = 1, entry = 0; chunk <= chunkCount; ++chunk) {
        // An entry holds from its first chunk until the next entry's. Chunks count from 1, so
        // entries for chunks 1 and 2 with 3 and 2 samples give three chunks 3, 2 and 2.
        if (entry + 1 < chunkEntries && Read(chunks, 8 + 12 * (entry + 1), 4) == chunk)
            ++entry;
        perChunk.push_back(Read(chunks, 12 + 12 * entry, 4));
    }
    std::vector<TPlainSample> samples;
    for (size_t chunk = 0, index = 0; chunk < chunkCount; ++chunk) {
        // Only the chunk's start is stored; its samples lie back to back, so each size leads to
        // the next. The sample index runs on across chunks.
        for (uint64_t at = Read(offsets, 8 + 4 * chunk, 4), left = perChunk[chunk]; left > 0; --left, ++index) {
            // Without an stss box every sample is a key frame; with one, none is until listed
            // below.
            samples.push_back({std::string{file.substr(at, sampleSizes.at(index))}, durations.at(index), !syncs, 0});
            at += sampleSizes[index];
        }
    }
    // Sample numbers count from 1.
    for (size_t entry = 0; syncs && entry < Read(*syncs, 4, 4); ++entry)
        samples.at(Read(*syncs, 8 + 4 * entry, 4) - 1).Sync = true;
    for (size_t entry = 0, index = 0; shifts && entry < Read(*shifts, 4, 4); ++entry) {
        // The cast restores the sign: 0xFFFFFFCE is read as 4294967246 and becomes -50.
        for (auto count = Read(*shifts, 8 + 8 * entry, 4); count > 0; --count)
            samples.at(index++).CompositionOffset = static_cast<int32_t>(Read(*shifts, 12 + 8 * entry, 4));
    }
    std::string text;
    for (const auto& sample : samples)
        text +=
            Format("{} {}{} {}; ", sample.Bytes, sample.Duration, sample.Sync ? " key" : "", sample.CompositionOffset);
    return text;
}
