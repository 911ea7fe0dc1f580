#include "MediaFixtures.h"
#include "Mp4Fixtures.h"

#include "platform/Text.h"
#include "recorder/Mp4Fragments.h"

#include <climits>

namespace {

// Ended at a chosen change, as a kill between two writes would end it.
struct EKilled {};

// A file in memory, which can be killed after a number of changes.
class TMemoryFile : public TMp4Storage {
public:
    explicit TMemoryFile(std::string bytes, int changesLeft = INT_MAX)
        : Bytes(std::move(bytes)), m_changesLeft(changesLeft)
    {}

    uint64_t Size() override { return Bytes.size(); }
    void Read(uint64_t offset, std::span<char> bytes) override
    {
        REQUIRE(offset + bytes.size() <= Bytes.size());
        Bytes.copy(bytes.data(), bytes.size(), offset);
    }
    void Write(uint64_t offset, std::string_view bytes) override
    {
        Change();
        Bytes.resize(std::max<size_t>(Bytes.size(), offset + bytes.size()));
        Bytes.replace(offset, bytes.size(), bytes);
    }
    void Truncate(uint64_t size) override
    {
        Change();
        Bytes.resize(size);
    }
    void Flush() override {}

    std::string Bytes;
    int Changes = 0;

private:
    void Change()
    {
        if (m_changesLeft-- <= 0)
            throw EKilled{};
        ++Changes;
    }

    int m_changesLeft;
};

// The box types of the file, when its boxes fill it exactly; else why not.
std::string WholeBoxes(std::string_view bytes)
{
    std::string types;
    while (!bytes.empty()) {
        const auto size = Read(bytes, 0, 4);
        if (bytes.size() < 8 || size < 8 || size > bytes.size())
            return "a box that is not whole";
        types += std::string{bytes.substr(4, 4)} + " ";
        bytes.remove_prefix(size);
    }
    return types;
}

// What every join must make: whole boxes, one moov box and that the last, listing only bytes of mdat boxes before
// it, in order, each once.
void CheckPlainFile(std::string_view file)
{
    const auto types = WholeBoxes(file);
    REQUIRE(types.ends_with(" moov "));
    REQUIRE(std::ranges::count(Split(types, ' '), "moov") == 1);
    std::vector<std::pair<uint64_t, uint64_t>> data; // The content of each mdat box.
    for (uint64_t offset = 0; const auto& [type, content] : Children(file)) {
        if (type == "mdat")
            data.emplace_back(offset + 8, offset + 8 + content.size());
        offset += 8 + content.size();
    }
    const auto table = Child(Child(Child(Child(Child(file, "moov"), "trak"), "mdia"), "minf"), "stbl");
    const auto sizes = Child(table, "stsz"), chunks = Child(table, "stsc"), offsets = Child(table, "stco");
    const size_t chunkCount = Read(offsets, 4, 4), chunkEntries = Read(chunks, 4, 4);
    uint64_t free = 0;
    for (size_t chunk = 1, entry = 0, index = 0; chunk <= chunkCount; ++chunk) {
        if (entry + 1 < chunkEntries && Read(chunks, 8 + 12 * (entry + 1), 4) == chunk)
            ++entry;
        uint64_t at = Read(offsets, 8 + 4 * (chunk - 1), 4);
        for (auto left = Read(chunks, 12 + 12 * entry, 4); left > 0; --left, ++index) {
            const auto size = Read(sizes, 4, 4) ? Read(sizes, 4, 4) : Read(sizes, 12 + 4 * index, 4);
            CAPTURE(at);
            CHECK(at >= free);
            CHECK(
                std::ranges::any_of(data, [&](auto range) { return at >= range.first && at + size <= range.second; }));
            free = at += size;
        }
    }
}

// What one join makes of the bytes, checked against what every join must do; nothing when it leaves them as they
// are. A join killed at any change and run again gives the same, and joining its result changes nothing.
std::optional<std::string> CheckedJoin(const std::string& bytes)
{
    TMemoryFile once{bytes};
    if (!JoinMp4Fragments(once)) {
        CHECK(once.Bytes == bytes);
        return std::nullopt;
    }
    CheckPlainFile(once.Bytes);
    TMemoryFile again{once.Bytes};
    CHECK(JoinMp4Fragments(again));
    CHECK(again.Bytes == once.Bytes);
    for (int changes = 0; changes < once.Changes; ++changes) {
        CAPTURE(changes);
        TMemoryFile killed{bytes, changes};
        CHECK_THROWS_AS(JoinMp4Fragments(killed), EKilled);
        TMemoryFile rerun{killed.Bytes};
        CHECK(JoinMp4Fragments(rerun));
        CHECK(rerun.Bytes == once.Bytes);
    }
    return once.Bytes;
}

std::string WithNumber(std::string bytes, size_t offset, uint32_t value)
{
    return bytes.replace(offset, 4, Be32(value));
}

} // namespace

TEST_CASE("joining fragments keeps every whole sample where it is, drops the one cut short, and can be redone")
{
    const auto joined = CheckedJoin(DeadRecording());
    REQUIRE(joined);

    CHECK(Types(*joined) == "ftyp free free mdat free mdat moov ");
    CHECK(Child(*joined, "ftyp") == "mp42" + Be32(0) + "mp41isom");
    const auto movie = Child(*joined, "moov");
    CHECK(Types(movie) == "mvhd trak ");
    // The gap before the second fragment goes to the sample before it.
    CHECK(PlainSamples(*joined) == "aaaa 40 key 0; bbbb 40 0; cccc 120 0; ddddd 50 key 0; eeeee 50 -50; ");
    CHECK(Read(Child(movie, "mvhd"), 16, 4) == 300);
    CHECK(Read(Child(Child(movie, "trak"), "tkhd"), 20, 4) == 300);
    CHECK(Read(Child(Child(Child(movie, "trak"), "mdia"), "mdhd"), 16, 4) == 300);
    CHECK(Child(Child(Child(Child(Child(movie, "trak"), "mdia"), "minf"), "stbl"), "stsd").substr(12, 4) == "avc1");

    // On the disk, through the file system.
    const TTemporaryFolder folder;
    const auto path = folder / "dead.mp4";
    PutFile(path, DeadRecording());
    REQUIRE(JoinMp4Fragments(path));
    CHECK(ReadFileBytes(path) == *joined);
}

TEST_CASE("damaged files are joined as far as they are sound, or left as they are")
{
    const auto start = FileType() + FragmentedMovie();
    const auto whole = FragmentFromMoof("aaaabbbb", 2);
    constexpr size_t MoofSize = 92, RunCountAt = 80; // Of a fragment from FragmentFromMoof.
    // Damage that claims billions of samples in a few bytes: of the default size, and of none.
    const auto noBytes =
        Box("moof", FullBox("mfhd", 0, Be32(1)) + Box("traf", FullBox("tfhd", 0x10, Be32(1) + Be32(0)) +
                                                                  FullBox("trun", 0, Be32(4'000'000'000)))) +
        Box("mdat", "aaaa");
    // Two runs of one fragment over the same bytes: each would list the whole of the data.
    const auto sameBytes = [] {
        const auto run = FullBox("trun", 0x1, Be32(2) + Be32(0));
        const auto moof = [&](const std::string& offset) {
            return Box("moof",
                       FullBox("mfhd", 0, Be32(2)) + Box("traf", FullBox("tfhd", 0x20000, Be32(1)) + run.substr(0, 16) +
                                                                     offset + run.substr(0, 16) + offset));
        };
        const auto size = moof(Be32(0)).size();
        return moof(Be32(size + 8)) + Box("mdat", "ccccdddd");
    }();
    const auto firstSamples = "aaaa 40 key 0; bbbb 40 0; ";
    const auto zeroSizedLast = whole.substr(0, MoofSize) + Be32(0) + whole.substr(MoofSize + 4);
    const auto stsdAt = start.find("stsd") - 4;

    const struct {
        const char* Name;
        std::string Bytes;
        const char* Samples; // Of the joined file; none when it is left as it is.
    } cases[] = {
        {"nothing", "", nullptr},
        {"not a video", "not a video at all", nullptr},
        {"a plain file without an index", Box("ftyp", "mp42") + Box("mdat", "x"), nullptr},
        {"an index without fragments", start, nullptr},
        {"a fragment cut short", start + whole.substr(0, 102), nullptr},
        {"billions of samples in a few bytes", start + FragmentFromMoof("aaaabbbb", 4'000'000'000), nullptr},
        {"samples of no bytes", start + noBytes, nullptr},
        {"a last box of size 0, to the file's end", start + zeroSizedLast, nullptr},
        {"an stsd box of size 0, to the end of its parent", WithNumber(start, stsdAt, 0) + whole, nullptr},
        {"two moov boxes", FileType() + FragmentedMovie() + FragmentedMovie() + whole, nullptr},
        {"an ftyp box that is not the first", FragmentedMovie() + FileType() + whole, nullptr},
        {"runs over the same bytes", start + whole + sameBytes, firstSamples},
        {"a sample past its data, within the file",
         start + whole + WithNumber(whole, RunCountAt, 3) + Box("free", "cccc"), firstSamples},
        {"a sample past the file", start + whole + WithNumber(whole, RunCountAt, 3), firstSamples},
        {"an index with a child that cannot be read",
         FileType() + FragmentedMovie(Be32(4096) + "udta") + FragmentFromMoof("aaaabbbb", 2), firstSamples},
        {"a plain file whose index comes before its data",
         Box("ftyp", "mp42" + Zeros(12)) + PlainMovie({400}) + Box("mdat", "aaaa"), nullptr},
        {"a plain index that lists a sample twice",
         Box("ftyp", "mp42" + Zeros(12)) + Box("mdat", "aaaa") + PlainMovie({32, 32}), nullptr},
        {"a plain index that lists bytes outside its data",
         Box("ftyp", "mp42" + Zeros(12)) + Box("mdat", "aaaa") + PlainMovie({28}), nullptr},
        {"a sound plain file", Box("ftyp", "mp42" + Zeros(12)) + Box("mdat", "aaaa") + PlainMovie({32}),
         "aaaa 40 key 0; "},
    };
    for (const auto& [name, bytes, samples] : cases) {
        CAPTURE(name);
        const auto joined = CheckedJoin(bytes);
        REQUIRE(joined.has_value() == (samples != nullptr));
        if (samples)
            CHECK(PlainSamples(*joined) == samples);
    }
}

TEST_CASE("a file begins as a recording while it holds no more than a recording's start, or what a join left of it")
{
    const auto movie = FragmentedMovie();
    const auto freed = Box("free", movie.substr(8));
    const struct {
        std::string Bytes;
        bool Begins;
    } cases[] = {
        {"", true},
        {FileType(), true},
        {FileType() + movie, true},
        {FileType() + movie.substr(0, 40), true}, // Killed while the index was written.
        {FileType() + freed, true},
        {FileType() + Box("free", "") + Box("uuid", Zeros(16)) + movie, true},
        {*CheckedJoin(DeadRecording()), true},
        {"the user's own words", false},
        {FileType() + Box("mdat", "aaaa") + movie, false},
        {FileType() + Box("free", "not an index"), false},
        {Box("ftyp", "mp42" + Zeros(12)) + Box("mdat", "aaaa") + PlainMovie({32}), false},
        {movie + FileType(), false},
    };
    for (const auto& [bytes, begins] : cases) {
        CAPTURE(Types(bytes));
        TMemoryFile file{bytes};
        CHECK(BeginsAsRecording(file) == begins);
        CHECK(file.Changes == 0);
    }
}
