#include "MediaFixtures.h"

#include "recorder/Mp4Fragments.h"
#include "recorder/RecordingJournal.h"
#include "recorder/RecordingLibrary.h"
#include "settings/ConfigStore.h"

namespace {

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

std::string Box(std::string_view type, const std::string& content)
{
    return Be32(8 + content.size()) + std::string{type} + content;
}

std::string FullBox(std::string_view type, uint32_t versionAndFlags, const std::string& content)
{
    return Box(type, Be32(versionAndFlags) + content);
}

std::string Zeros(size_t count)
{
    return std::string(count, '\0');
}

constexpr uint32_t TimeScale = 1000, NonSync = 0x10000;

// One track at 1000 units a second, whose samples default to 4 bytes, 40 units and not being key frames.
std::string FragmentedMovie()
{
    const auto movieHeader = FullBox("mvhd", 0, Zeros(8) + Be32(TimeScale) + Be32(0) + Zeros(80));
    const auto trackHeader = FullBox("tkhd", 3, Zeros(8) + Be32(1) + Zeros(68));
    const auto mediaHeader = FullBox("mdhd", 0, Zeros(8) + Be32(TimeScale) + Be32(0) + Zeros(4));
    const auto emptyTables = FullBox("stts", 0, Be32(0)) + FullBox("stsc", 0, Be32(0)) +
                             FullBox("stsz", 0, Be32(0) + Be32(0)) + FullBox("stco", 0, Be32(0));
    const auto table = Box("stbl", FullBox("stsd", 0, Be32(1) + Box("avc1", "description")) + emptyTables);
    const auto media = Box("mdia", mediaHeader + FullBox("hdlr", 0, Zeros(4) + "vide" + Zeros(13)) +
                                       Box("minf", FullBox("vmhd", 1, Zeros(8)) + table));
    const auto extends = Box("mvex", FullBox("trex", 0, Be32(1) + Be32(1) + Be32(40) + Be32(4) + Be32(NonSync)));
    return Box("moov", movieHeader + Box("trak", trackHeader + media) + extends);
}

// A fragment whose data offsets count from the moof, with the first sample a key frame.
std::string FragmentFromMoof(const std::string& samples, uint32_t count)
{
    auto moof = [&](uint32_t dataOffset) {
        const auto run = FullBox("trun", 0x1 | 0x4, Be32(count) + Be32(dataOffset) + Be32(0));
        return Box("moof", FullBox("mfhd", 0, Be32(1)) + Box("traf", FullBox("tfhd", 0x20000, Be32(1)) +
                                                                         FullBox("tfdt", 1 << 24, Number(0, 8)) + run));
    };
    const auto size = moof(0).size();
    return moof(static_cast<uint32_t>(size + 8)) + Box("mdat", samples);
}

// A fragment at the given file offset with an absolute data offset, 5-byte samples of 50 units, a decode time after
// a gap, and composition offsets.
std::string FragmentWithBase(uint64_t at, uint64_t decodeTime)
{
    auto moof = [&](uint64_t base) {
        const auto header = FullBox("tfhd", 0x1 | 0x8 | 0x10, Be32(1) + Number(base, 8) + Be32(50) + Be32(5));
        const auto run = FullBox("trun", 1 << 24 | 0x1 | 0x400 | 0x800,
                                 Be32(2) + Be32(0) + Be32(0) + Be32(0) + Be32(NonSync) + Be32(uint32_t(-50)));
        return Box("moof",
                   FullBox("mfhd", 0, Be32(2)) + Box("traf", header + FullBox("tfdt", 0, Be32(decodeTime)) + run));
    };
    const auto size = moof(0).size();
    return moof(at + size + 8) + Box("mdat", "dddddeeeee");
}

// What a dead recording leaves: two whole fragments and a third cut short.
std::string DeadRecording()
{
    auto bytes = Box("ftyp", "iso6" + Zeros(4) + "iso6mp41") + FragmentedMovie() + FragmentFromMoof("aaaabbbbcccc", 3);
    bytes += FragmentWithBase(bytes.size(), 200);
    constexpr size_t MoofSize = 92, CutInData = MoofSize + 8 + 3;
    return bytes + FragmentFromMoof("ffffgggg", 2).substr(0, CutInData);
}

uint64_t Read(std::string_view bytes, size_t offset, size_t count)
{
    uint64_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, count))
        value = value << 8 | byte;
    return value;
}

// The boxes directly inside, by type; the last of a type wins.
std::vector<std::pair<std::string, std::string_view>> Children(std::string_view bytes)
{
    std::vector<std::pair<std::string, std::string_view>> boxes;
    while (bytes.size() >= 8) {
        const auto size = Read(bytes, 0, 4);
        boxes.emplace_back(std::string{bytes.substr(4, 4)}, bytes.substr(8, size - 8));
        bytes.remove_prefix(size);
    }
    return boxes;
}

std::string_view Child(std::string_view bytes, std::string_view type)
{
    for (const auto& [name, content] : Children(bytes)) {
        if (name == type)
            return content;
    }
    FAIL("no box ", type);
    return {};
}

std::string Types(std::string_view bytes)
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
std::string PlainSamples(std::string_view file)
{
    const auto table = Child(Child(Child(Child(Child(file, "moov"), "trak"), "mdia"), "minf"), "stbl");
    const auto times = Child(table, "stts"), sizes = Child(table, "stsz"), chunks = Child(table, "stsc"),
               offsets = Child(table, "stco"), syncs = Child(table, "stss"), shifts = Child(table, "ctts");
    std::vector<uint32_t> durations, sampleSizes, perChunk;
    for (size_t entry = 0; entry < Read(times, 4, 4); ++entry)
        durations.insert(durations.end(), Read(times, 8 + 8 * entry, 4), Read(times, 12 + 8 * entry, 4));
    for (size_t index = 0; index < Read(sizes, 8, 4); ++index)
        sampleSizes.push_back(Read(sizes, 4, 4) ? Read(sizes, 4, 4) : Read(sizes, 12 + 4 * index, 4));
    const size_t chunkCount = Read(offsets, 4, 4), chunkEntries = Read(chunks, 4, 4);
    for (size_t chunk = 1, entry = 0; chunk <= chunkCount; ++chunk) {
        if (entry + 1 < chunkEntries && Read(chunks, 8 + 12 * (entry + 1), 4) == chunk)
            ++entry;
        perChunk.push_back(Read(chunks, 12 + 12 * entry, 4));
    }
    std::vector<TPlainSample> samples;
    for (size_t chunk = 0, index = 0; chunk < chunkCount; ++chunk) {
        for (uint64_t at = Read(offsets, 8 + 4 * chunk, 4), left = perChunk[chunk]; left > 0; --left, ++index) {
            samples.push_back({std::string{file.substr(at, sampleSizes.at(index))}, durations.at(index), false, 0});
            at += sampleSizes[index];
        }
    }
    for (size_t entry = 0; entry < Read(syncs, 4, 4); ++entry)
        samples.at(Read(syncs, 8 + 4 * entry, 4) - 1).Sync = true;
    for (size_t entry = 0, index = 0; entry < Read(shifts, 4, 4); ++entry) {
        for (auto count = Read(shifts, 8 + 8 * entry, 4); count > 0; --count)
            samples.at(index++).CompositionOffset = static_cast<int32_t>(Read(shifts, 12 + 8 * entry, 4));
    }
    std::string text;
    for (const auto& sample : samples)
        text +=
            Format("{} {}{} {}; ", sample.Bytes, sample.Duration, sample.Sync ? " key" : "", sample.CompositionOffset);
    return text;
}

} // namespace

TEST_CASE("joining fragments keeps every whole sample where it is, drops the one cut short, and can be redone")
{
    const TTemporaryFolder folder;
    const auto path = folder / "dead.mp4";
    PutFile(path, DeadRecording());
    REQUIRE(JoinMp4Fragments(path));
    const auto joined = ReadFileBytes(path);

    CHECK(Types(joined) == "ftyp free free mdat free mdat moov ");
    CHECK(Child(joined, "ftyp") == "mp42" + Be32(0) + "mp41isom");
    const auto movie = Child(joined, "moov");
    CHECK(Types(movie) == "mvhd trak ");
    // The gap before the second fragment goes to the sample before it.
    CHECK(PlainSamples(joined) == "aaaa 40 key 0; bbbb 40 0; cccc 120 0; ddddd 50 key 0; eeeee 50 -50; ");
    CHECK(Read(Child(movie, "mvhd"), 16, 4) == 300);
    CHECK(Read(Child(Child(movie, "trak"), "tkhd"), 20, 4) == 300);
    CHECK(Read(Child(Child(Child(movie, "trak"), "mdia"), "mdhd"), 16, 4) == 300);
    CHECK(Child(Child(Child(Child(Child(movie, "trak"), "mdia"), "minf"), "stbl"), "stsd").substr(12, 4) == "avc1");

    // Killed after the new index was written, before all the old headers were freed (they are freed in this order);
    // or joined twice.
    const std::vector<std::pair<size_t, std::string>> oldHeaders{{1, "moov"}, {2, "moof"}, {4, "moof"}};
    std::vector<size_t> offsets;
    for (size_t offset = 0; const auto& [type, content] : Children(joined)) {
        offsets.push_back(offset);
        offset += 8 + content.size();
    }
    for (size_t freed = 0; freed <= oldHeaders.size(); ++freed) {
        CAPTURE(freed);
        auto interrupted = joined;
        for (size_t header = freed; header < oldHeaders.size(); ++header)
            interrupted.replace(offsets[oldHeaders[header].first] + 4, 4, oldHeaders[header].second);
        PutFile(path, interrupted);
        REQUIRE(JoinMp4Fragments(path));
        CHECK(ReadFileBytes(path) == joined);
    }
}

TEST_CASE("a file that is not a recording with a whole fragment is left as it is")
{
    const TTemporaryFolder folder;
    const auto path = folder / "other.mp4";
    const auto start = Box("ftyp", "iso6" + Zeros(4)) + FragmentedMovie();
    // Damage that claims billions of samples in a few bytes: of the default size, and of none.
    const auto noBytes =
        Box("moof", FullBox("mfhd", 0, Be32(1)) + Box("traf", FullBox("tfhd", 0x10, Be32(1) + Be32(0)) +
                                                                  FullBox("trun", 0, Be32(4'000'000'000)))) +
        Box("mdat", "aaaa");
    for (const auto& bytes : {std::string{}, std::string{"not a video at all"}, Box("ftyp", "mp42") + Box("mdat", "x"),
                              start, start + FragmentFromMoof("aaaabbbb", 2).substr(0, 102),
                              start + FragmentFromMoof("aaaabbbb", 4'000'000'000), start + noBytes}) {
        CAPTURE(bytes.size());
        PutFile(path, bytes);
        CHECK_FALSE(JoinMp4Fragments(path));
        CHECK(ReadFileBytes(path) == bytes);
    }
}

TEST_CASE("the next start lists and names what a dead run was recording, once")
{
    const TTemporaryFolder folder;
    const auto dead = folder / "录屏-dead.mp4", early = folder / "录屏-early.mp4", listed = folder / "录屏-listed.mp4",
               gone = folder / "录屏-gone.mp4";
    PutFile(dead, DeadRecording());
    PutFile(early, Box("ftyp", "iso6" + Zeros(4)) + FragmentedMovie()); // Killed before its first whole second.
    PutVideo(listed);
    TRecordingLibrary{}.AddOrUpdate(listed, 2500, 64, 48);
    for (const auto& path : {dead, early, listed, gone})
        NoteRecordingStarted(path);

    const auto recovered = RecoverDeadRecordings();
    REQUIRE(recovered.size() == 2);
    CHECK((recovered[0].Path == dead && recovered[0].Playable));
    CHECK((recovered[1].Path == early + ".incomplete" && !recovered[1].Playable));
    CHECK(PlainSamples(ReadFileBytes(dead)).starts_with("aaaa 40 key 0; "));
    CHECK(FileExists(early + ".incomplete"));
    const TRecordingLibrary library;
    CHECK(std::ranges::count_if(library.Items(), [&](const auto& entry) { return entry.Path == dead; }) == 1);
    CHECK(library.Items().size() == 2);
    CHECK(RecoverDeadRecordings().empty());
    CHECK(ReadConfigSectionObject("recordings-in-progress") == TJson::object());
}
