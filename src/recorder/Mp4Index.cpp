/*
 * Reads MP4 index boxes from memory and builds a plain index out of a fragmented one. Begin keeps
 * a copy of the moov box, Add appends the samples and chunks of one moof after another, and Finish
 * writes a new moov whose sample table lists them at their present file offsets, so the media data
 * has to stay where it is. Inside, a layout that does not fit throws EUnexpectedMp4, which the
 * public functions turn into an empty result or Damaged. PlainIndexSamples goes the other way and
 * lists the byte ranges of a finished index.
 */
#include "recorder/Mp4Index.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr uint64_t HeaderSize = 8, LongHeaderSize = 16;

// The bytes are not an MP4 file of the kind we can join.
class EUnexpectedMp4 : public std::runtime_error {
public:
    EUnexpectedMp4() : std::runtime_error("unexpected MP4 layout") {}
};

// Big-endian: 00 00 01 02 gives 258. The range check subtracts instead of adding, so a huge offset
// or count cannot wrap past it. Callers also use it just to check that a range exists; with a
// count above 8 the value means nothing.
uint64_t ReadNumber(std::string_view bytes, size_t offset, size_t count)
{
    if (offset > bytes.size() || bytes.size() - offset < count)
        throw EUnexpectedMp4{};
    uint64_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, count))
        value = value << 8 | byte;
    return value;
}

// Writes the lowest bytes, the highest of them first: 300 in four bytes is 00 00 01 2C. Higher
// bits are dropped silently, so the caller picks a width that holds the value.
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

// Views into the bytes that were parsed, not copies, so a box is valid only as long as those bytes
// are. Whole is the header and the content together.
struct TBox {
    std::string_view Type;
    std::string_view Content;
    std::string_view Whole;
};

// The first box of the bytes. Inside another box a size of 0 is damage: only a file's last box may run to its end.
std::optional<TBox> FirstBox(std::string_view bytes)
{
    if (bytes.size() < HeaderSize)
        return std::nullopt;
    uint64_t size = ReadNumber(bytes, 0, 4);
    uint64_t header = HeaderSize;
    if (size == 1) {
        if (bytes.size() < LongHeaderSize)
            return std::nullopt;
        size = ReadNumber(bytes, HeaderSize, 8);
        header = LongHeaderSize;
    }
    // Refusing sizes below the header also catches 0 and keeps size - header from wrapping. A
    // returned box thus takes at least 8 bytes, on which the loop in Children relies to come to an
    // end.
    if (size < header || size > bytes.size())
        return std::nullopt;
    return TBox{bytes.substr(4, 4), bytes.substr(header, size - header), bytes.substr(0, size)};
}

enum class TDamage { Throws, EndsList };

// The boxes that fill the bytes. With EndsList, a box that cannot be read ends the list.
std::vector<TBox> Children(std::string_view bytes, TDamage damage = TDamage::Throws)
{
    std::vector<TBox> boxes;
    while (!bytes.empty()) {
        const auto box = FirstBox(bytes);
        if (!box && damage == TDamage::EndsList)
            break;
        if (!box)
            throw EUnexpectedMp4{};
        boxes.push_back(*box);
        bytes.remove_prefix(box->Whole.size());
    }
    return boxes;
}

// The first child of that type. The siblings are all read before the search, so with Throws damage
// behind the wanted box fails the call too, while with EndsList only damage before it hides it.
std::optional<TBox> FindChild(std::string_view bytes, std::string_view type, TDamage damage = TDamage::Throws)
{
    for (const auto& box : Children(bytes, damage)) {
        if (box.Type == type)
            return box;
    }
    return std::nullopt;
}

TBox RequireChild(std::string_view bytes, std::string_view type, TDamage damage = TDamage::Throws)
{
    if (auto box = FindChild(bytes, type, damage))
        return *box;
    throw EUnexpectedMp4{};
}

// The one box that the bytes hold.
TBox WholeBox(std::string_view bytes, std::string_view type)
{
    const auto box = FirstBox(bytes);
    if (!box || box->Type != type || box->Whole.size() != bytes.size())
        throw EUnexpectedMp4{};
    return *box;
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
    // Version 1 widens two times from 4 to 8 bytes each, so the field moves by 8: in mvhd from 16
    // to 24.
    const size_t offset = wide ? offsetInVersion0 + 8 : offsetInVersion0;
    const int bytes = wide ? 8 : 4;
    ReadNumber(box.Content, offset, bytes); // The box is long enough.
    auto content = std::string{box.Content};
    content.replace(offset, bytes, Number(wide ? duration : std::min<uint64_t>(duration, UINT32_MAX), bytes));
    return MakeBox(box.Type, content);
}

// Counted from the version byte, for version 0 boxes: 4 bytes of version and flags and two times
// of 4 put the next field at 12.
constexpr size_t MovieDurationOffset = 16, TrackDurationOffset = 20, MediaDurationOffset = 16;
constexpr size_t TimeScaleOffset = 12, TrackIdOffset = 12;
constexpr uint32_t NonSyncSample = 0x10000;

uint32_t TimeScaleOf(const TBox& header)
{
    return static_cast<uint32_t>(ReadNumber(header.Content, TimeScaleOffset + (VersionOf(header) == 1 ? 8 : 0), 4));
}

// What the join needs of a fragmented file's index.
struct TMovieParts {
    TBox Movie, MovieHeader, Track, TrackHeader, Media, MediaHeader, Information, Table, Descriptions, Extends;
};

// Takes the first box of each kind and throws when one is missing. Being tolerant, it puts up with
// damage behind the boxes it needs.
TMovieParts ReadMovie(std::string_view movie)
{
    constexpr auto Tolerant = TDamage::EndsList;
    TMovieParts parts;
    parts.Movie = WholeBox(movie, "moov");
    parts.MovieHeader = RequireChild(parts.Movie.Content, "mvhd", Tolerant);
    parts.Track = RequireChild(parts.Movie.Content, "trak", Tolerant);
    parts.Extends = RequireChild(parts.Movie.Content, "mvex", Tolerant);
    parts.TrackHeader = RequireChild(parts.Track.Content, "tkhd", Tolerant);
    parts.Media = RequireChild(parts.Track.Content, "mdia", Tolerant);
    parts.MediaHeader = RequireChild(parts.Media.Content, "mdhd", Tolerant);
    parts.Information = RequireChild(parts.Media.Content, "minf", Tolerant);
    parts.Table = RequireChild(parts.Information.Content, "stbl", Tolerant);
    parts.Descriptions = RequireChild(parts.Table.Content, "stsd", Tolerant);
    return parts;
}

uint32_t TrackIdOf(const TBox& trackHeader)
{
    return static_cast<uint32_t>(
        ReadNumber(trackHeader.Content, TrackIdOffset + (VersionOf(trackHeader) == 1 ? 8 : 0), 4));
}

using TSample = TFragmentJoin::TSample;
using TChunk = TFragmentJoin::TChunk;

// Needs at least one sample, which Finish ensures: the code reads the first one and patches
// entries that exist only then. The chunks' counts must add up to the samples, in the same order.
std::string SampleTable(const TBox& descriptions, const std::vector<TSample>& samples,
                        const std::vector<TChunk>& chunks)
{
    std::string times, offsets, syncs, sizes, chunkRuns, chunkOffsets;
    uint32_t timeEntries = 0, offsetEntries = 0, syncCount = 0, chunkEntries = 0;
    bool anyOffset = false, negativeOffset = false, allSync = true, sameSize = true, wide = false;
    uint32_t timeRun = 0, offsetRun = 0;
    for (size_t index = 0; index < samples.size(); ++index) {
        const auto& sample = samples[index];
        // Equal neighbours share an entry. It is appended with a count of 0, and the count, 8
        // bytes from the end, is filled in once the run is over: durations 33, 33, 34 become (2,
        // 33), (1, 34). The last run is closed behind the loop.
        if (index == 0 || sample.Duration != samples[index - 1].Duration) {
            if (index != 0)
                times.replace(times.size() - 8, 4, Be32(timeRun));
            times += Be32(0) + Be32(sample.Duration);
            ++timeEntries;
            timeRun = 0;
        }
        ++timeRun;
        if (index == 0 || sample.CompositionOffset != samples[index - 1].CompositionOffset) {
            if (index != 0)
                offsets.replace(offsets.size() - 8, 4, Be32(offsetRun));
            offsets += Be32(0) + Be32(static_cast<uint32_t>(sample.CompositionOffset));
            ++offsetEntries;
            offsetRun = 0;
        }
        ++offsetRun;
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
    times.replace(times.size() - 8, 4, Be32(timeRun));
    offsets.replace(offsets.size() - 8, 4, Be32(offsetRun));
    for (size_t index = 0; index < chunks.size(); ++index) {
        const auto& chunk = chunks[index];
        // An entry holds until the next one: chunks of 30, 30 and 12 samples give (1, 30, 1) and
        // (3, 12, 1), where the last number is the sample description.
        if (index == 0 || chunk.Count != chunks[index - 1].Count) {
            chunkRuns += Be32(index + 1) + Be32(chunk.Count) + Be32(1);
            ++chunkEntries;
        }
        // One offset beyond 32 bits turns the whole table into 64-bit offsets, so this must be
        // known before the first is written.
        wide |= chunk.Offset > UINT32_MAX;
    }
    for (const auto& chunk : chunks)
        chunkOffsets += wide ? Number(chunk.Offset, 8) : Be32(chunk.Offset);

    std::string table{descriptions.Whole};
    table += MakeFullBox("stts", 0, Be32(timeEntries) + times);
    // Left out when the offsets are all 0. Version 1 marks them as signed; in version 0 a negative
    // one would be read as a huge delay.
    if (anyOffset)
        table += MakeFullBox("ctts", negativeOffset ? 1 : 0, Be32(offsetEntries) + offsets);
    // Without stss every sample counts as a sync sample, so it may be left out only when that is
    // true.
    if (!allSync)
        table += MakeFullBox("stss", 0, Be32(syncCount) + syncs);
    table += MakeFullBox("stsc", 0, Be32(chunkEntries) + chunkRuns);
    table += MakeFullBox("stsz", 0,
                         sameSize ? Be32(samples.front().Size) + Be32(samples.size())
                                  : Be32(0) + Be32(samples.size()) + sizes);
    table += MakeFullBox(wide ? "co64" : "stco", 0, Be32(chunks.size()) + chunkOffsets);
    return MakeBox("stbl", table);
}

// The same box with some children replaced (by what edit gives) or dropped (when it gives an empty text). A child
// that cannot be read ends the box.
template <class TEdit>
std::string Rebuild(const TBox& box, TEdit&& edit)
{
    std::string content;
    for (const auto& child : Children(box.Content, TDamage::EndsList)) {
        if (const std::optional<std::string> replaced = edit(child))
            content += *replaced;
        else
            content += child.Whole;
    }
    return MakeBox(box.Type, content);
}

// What a track fragment adds, with the data offsets of ISO/IEC 14496-12 8.8.7 and 8.8.8.
class TTrackFragmentReader {
public:
    // Works directly on the join's own lists and decode time, so a read that fails midway leaves
    // part of the fragment behind for Add to take back.
    TTrackFragmentReader(std::vector<TSample>& samples, std::vector<TChunk>& chunks, uint64_t& decodeTime,
                         TByteRange data)
        : m_samples(samples), m_chunks(chunks), m_decodeTime(decodeTime), m_data(data), m_free(data.Offset)
    {}

    TFragmentFit Read(const TBox& fragment, uint64_t moofOffset, uint32_t trackId,
                      const TFragmentJoin::TDefaults& extends)
    {
        constexpr uint32_t HasBaseOffset = 0x1, HasDescription = 0x2, HasDuration = 0x8, HasSize = 0x10,
                           HasFlags = 0x20;
        const auto header = RequireChild(fragment.Content, "tfhd");
        const uint32_t headerFlags = FlagsOf(header);
        if (ReadNumber(header.Content, 4, 4) != trackId)
            return TFragmentFit::Whole;
        size_t field = 8;
        // The optional fields are stored in the order of these calls, each only if its flag is
        // set, so an unused one must be stepped over too. With flags 0x9 the base offset is read
        // at 8 and the duration at 16.
        auto optionalField = [&](uint32_t flag, size_t bytes, uint64_t fallback) {
            if (!(headerFlags & flag))
                return fallback;
            field += bytes;
            return ReadNumber(header.Content, field - bytes, bytes);
        };
        const uint64_t base = optionalField(HasBaseOffset, 8, moofOffset);
        optionalField(HasDescription, 4, 1);
        TFragmentJoin::TDefaults defaults;
        defaults.Duration = static_cast<uint32_t>(optionalField(HasDuration, 4, extends.Duration));
        defaults.Size = static_cast<uint32_t>(optionalField(HasSize, 4, extends.Size));
        defaults.Flags = static_cast<uint32_t>(optionalField(HasFlags, 4, extends.Flags));

        if (const auto decodeTime = FindChild(fragment.Content, "tfdt")) {
            const uint64_t start = ReadNumber(decodeTime->Content, 4, VersionOf(*decodeTime) == 1 ? 8 : 4);
            // A gap between fragments belongs to the sample before it, as a plain file has no other place for it.
            if (start > m_decodeTime && !m_samples.empty()) {
                auto& duration = m_samples.back().Duration;
                // At time 3000 a start of 3100 makes a last sample of 100 last 200; the cap keeps
                // the sum within 32 bits.
                duration += static_cast<uint32_t>(std::min<uint64_t>(start - m_decodeTime, UINT32_MAX - duration));
            }
            // A start before the time already reached is ignored. A late start of the very first
            // sample only sets the clock, as there is no sample to lengthen.
            m_decodeTime = std::max(m_decodeTime, start);
        }

        // Runs without an offset of their own go on where the run before them ended.
        uint64_t next = base;
        for (const auto& run : Children(fragment.Content)) {
            if (run.Type != "trun")
                continue;
            if (const auto fit = ReadRun(run, base, next, defaults); fit != TFragmentFit::Whole)
                return fit;
        }
        return TFragmentFit::Whole;
    }

private:
    TFragmentFit ReadRun(const TBox& run, uint64_t base, uint64_t& next, const TFragmentJoin::TDefaults& defaults)
    {
        constexpr uint32_t HasDataOffset = 0x1, HasFirstFlags = 0x4, EachDuration = 0x100, EachSize = 0x200,
                           EachFlags = 0x400, EachCompositionOffset = 0x800;
        const uint32_t flags = FlagsOf(run);
        const auto count = static_cast<uint32_t>(ReadNumber(run.Content, 4, 4));
        size_t at = 8;
        auto readField = [&](size_t bytes) {
            at += bytes;
            return ReadNumber(run.Content, at - bytes, bytes);
        };
        // The offset is signed. Widened through int64_t, a negative one subtracts when the
        // unsigned sum wraps: base 1000 and -8 give 992.
        if (flags & HasDataOffset)
            next = base + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(readField(4))));
        const std::optional<uint32_t> firstFlags =
            flags & HasFirstFlags ? std::optional{static_cast<uint32_t>(readField(4))} : std::nullopt;
        // Each run becomes one chunk, since its samples lie end to end; an empty run adds none.
        if (count != 0)
            m_chunks.push_back({next, count});
        // Data from 5000 to 5300 holds three samples of 100 bytes; a fourth would begin at the
        // end, with 0 bytes left, and makes the fragment Damaged.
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
            // Each sample has bytes of its own in the fragment's data: so a run can claim no more samples than the
            // data has bytes, nor the same bytes as another run.
            if (sample.Size == 0 || sample.Offset < m_free || sample.Offset > m_data.End() ||
                m_data.End() - sample.Offset < sample.Size)
                return TFragmentFit::Damaged;
            if (m_samples.size() == MaxJoinedSamples)
                return TFragmentFit::TooLong;
            next = m_free = sample.Offset + sample.Size;
            m_decodeTime += sample.Duration;
            m_samples.push_back(sample);
        }
        return TFragmentFit::Whole;
    }

    std::vector<TSample>& m_samples;
    std::vector<TChunk>& m_chunks;
    uint64_t& m_decodeTime;
    const TByteRange m_data;
    uint64_t m_free; // Where the next sample may begin: samples of earlier fragments lie in earlier data.
};

// The samples that each chunk of a plain index holds, from its stsc box.
std::vector<uint64_t> SamplesPerChunk(const TBox& chunkRuns, uint64_t chunkCount)
{
    const uint64_t entries = ReadNumber(chunkRuns.Content, 4, 4);
    ReadNumber(chunkRuns.Content, 8, entries * 12); // All there.
    std::vector<uint64_t> perChunk;
    perChunk.reserve(chunkCount);
    uint64_t total = 0;
    for (uint64_t entry = 0; entry < entries; ++entry) {
        const uint64_t first = ReadNumber(chunkRuns.Content, 8 + 12 * entry, 4);
        const uint64_t count = ReadNumber(chunkRuns.Content, 12 + 12 * entry, 4);
        // A run lasts up to the chunk before the next entry's first, or to the last chunk: with 3
        // chunks, (1, 30) and (3, 12) give 30, 30, 12. A next first of 0 wraps to a huge number
        // and is refused below.
        const uint64_t last = entry + 1 < entries ? ReadNumber(chunkRuns.Content, 20 + 12 * entry, 4) - 1 : chunkCount;
        if (first != perChunk.size() + 1 || last < first || last > chunkCount)
            throw EUnexpectedMp4{};
        for (uint64_t chunk = first; chunk <= last; ++chunk) {
            total += count;
            if (total > MaxJoinedSamples)
                throw EUnexpectedMp4{};
            perChunk.push_back(count);
        }
    }
    if (perChunk.size() != chunkCount)
        throw EUnexpectedMp4{};
    return perChunk;
}

// Stricter than the join's reading: damage among the boxes it lists throws, as do a second track
// and an mvex box, which would mean that samples may also lie in fragments.
std::vector<TByteRange> ReadPlainIndex(std::string_view bytes)
{
    const auto movie = WholeBox(bytes, "moov");
    const auto children = Children(movie.Content);
    if (std::ranges::count(children, "trak", &TBox::Type) != 1 || std::ranges::count(children, "mvex", &TBox::Type))
        throw EUnexpectedMp4{};
    const auto table = RequireChild(
        RequireChild(RequireChild(RequireChild(movie.Content, "trak").Content, "mdia").Content, "minf").Content,
        "stbl");
    RequireChild(table.Content, "stsd");
    const auto sizes = RequireChild(table.Content, "stsz");
    const auto chunkRuns = RequireChild(table.Content, "stsc");
    const auto wideOffsets = FindChild(table.Content, "co64");
    const auto offsets = wideOffsets ? *wideOffsets : RequireChild(table.Content, "stco");
    const size_t offsetBytes = wideOffsets ? 8 : 4;

    const uint64_t chunkCount = ReadNumber(offsets.Content, 4, 4);
    ReadNumber(offsets.Content, 8, chunkCount * offsetBytes);
    const uint64_t sampleSize = ReadNumber(sizes.Content, 4, 4), sampleCount = ReadNumber(sizes.Content, 8, 4);
    // The sample count at 8 was just read, so the content has at least 12 bytes and the
    // subtraction cannot wrap. A common size needs no list.
    if (sampleCount > MaxJoinedSamples || (sampleSize == 0 && sizes.Content.size() - 12 < sampleCount * 4))
        throw EUnexpectedMp4{};
    const auto perChunk = SamplesPerChunk(chunkRuns, chunkCount);

    std::vector<TByteRange> samples;
    samples.reserve(sampleCount);
    for (uint64_t chunk = 0; chunk < chunkCount; ++chunk) {
        uint64_t at = ReadNumber(offsets.Content, 8 + offsetBytes * chunk, offsetBytes);
        // The samples of a chunk lie end to end: a chunk at 4096 with sizes 100 and 50 gives
        // {4096, 100} and {4196, 50}. Chunks and sizes have to agree on the number of samples,
        // neither more nor fewer.
        for (uint64_t left = perChunk[chunk]; left > 0; --left) {
            if (samples.size() == sampleCount)
                throw EUnexpectedMp4{};
            const uint64_t size = sampleSize ? sampleSize : ReadNumber(sizes.Content, 12 + 4 * samples.size(), 4);
            samples.push_back({at, size});
            at += size;
        }
    }
    if (samples.size() != sampleCount)
        throw EUnexpectedMp4{};
    return samples;
}

} // namespace

std::optional<bool> IsFragmentedIndex(std::string_view movie)
{
    try {
        // Damage inside the movie ends the search, so an mvex behind it counts as absent; only
        // bytes that are not exactly one moov box give nothing.
        return FindChild(WholeBox(movie, "moov").Content, "mvex", TDamage::EndsList).has_value();
    } catch (const EUnexpectedMp4&) {
        return std::nullopt;
    }
}

std::optional<std::vector<TByteRange>> PlainIndexSamples(std::string_view movie)
{
    try {
        return ReadPlainIndex(movie);
    } catch (const EUnexpectedMp4&) {
        return std::nullopt;
    }
}

std::optional<TFragmentJoin> TFragmentJoin::Begin(std::string_view movie)
{
    try {
        const auto parts = ReadMovie(movie);
        TFragmentJoin join;
        // A copy, because Finish parses the index again and the caller's bytes may be gone by
        // then.
        join.m_movie = std::string{movie};
        join.m_trackId = TrackIdOf(parts.TrackHeader);
        // The track's trex box holds the defaults for fragments that name none: duration, size and
        // flags at 12, 16 and 20, behind the track ID and the description index. Without one,
        // m_extends stays as it was initialized.
        for (const auto& box : Children(parts.Extends.Content, TDamage::EndsList)) {
            if (box.Type == "trex" && ReadNumber(box.Content, 4, 4) == join.m_trackId) {
                join.m_extends = {static_cast<uint32_t>(ReadNumber(box.Content, 12, 4)),
                                  static_cast<uint32_t>(ReadNumber(box.Content, 16, 4)),
                                  static_cast<uint32_t>(ReadNumber(box.Content, 20, 4))};
            }
        }
        // JoinedMovie divides by it.
        if (TimeScaleOf(parts.MediaHeader) == 0)
            return std::nullopt;
        // Read for its check alone: a movie header too short for a time scale is refused here, not
        // after the fragments have been added.
        TimeScaleOf(parts.MovieHeader);
        return join;
    } catch (const EUnexpectedMp4&) {
        return std::nullopt;
    }
}

// Fragments must come in file order: decode times run on from one to the next, and the reader
// compares samples only with this fragment's data, not with earlier ones.
TFragmentFit TFragmentJoin::Add(uint64_t moofOffset, std::string_view moof, TByteRange data)
{
    // What the fragment adds is taken back when it does not fit; a copy of all before it would cost a long recording
    // seconds at its stop.
    const size_t sampleCount = m_samples.size(), chunkCount = m_chunks.size();
    const uint64_t decodeTime = m_decodeTime;
    // A gap before this fragment may lengthen the last earlier sample, which shrinking the lists
    // does not undo.
    const uint32_t lastDuration = m_samples.empty() ? 0 : m_samples.back().Duration;
    TFragmentFit fit = TFragmentFit::Whole;
    try {
        TTrackFragmentReader reader{m_samples, m_chunks, m_decodeTime, data};
        for (const auto& fragment : Children(WholeBox(moof, "moof").Content)) {
            if (fragment.Type == "traf" && fit == TFragmentFit::Whole)
                fit = reader.Read(fragment, moofOffset, m_trackId, m_extends);
        }
    } catch (const EUnexpectedMp4&) {
        fit = TFragmentFit::Damaged;
    }
    if (fit != TFragmentFit::Whole) {
        m_samples.resize(sampleCount);
        m_chunks.resize(chunkCount);
        m_decodeTime = decodeTime;
        if (sampleCount != 0)
            m_samples.back().Duration = lastDuration;
    }
    return fit;
}

std::optional<std::string> TFragmentJoin::Finish() const
{
    if (m_samples.empty())
        return std::nullopt;
    try {
        return JoinedMovie();
    } catch (const EUnexpectedMp4&) {
        return std::nullopt; // A header too short for its duration.
    }
}

// Builds from the inside out, because each box's size depends on the finished boxes in it: the
// table, then minf, mdia, trak and moov.
std::string TFragmentJoin::JoinedMovie() const
{
    const auto parts = ReadMovie(m_movie); // As read by Begin.
    uint64_t mediaDuration = 0;
    for (const auto& sample : m_samples)
        mediaDuration += sample.Duration;
    // Multiplying first keeps the precision: 90000 units at 30000 a second are 3000 at a movie
    // scale of 1000.
    const uint64_t movieDuration = mediaDuration * TimeScaleOf(parts.MovieHeader) / TimeScaleOf(parts.MediaHeader);

    const auto newTable = SampleTable(parts.Descriptions, m_samples, m_chunks);
    const auto newInformation = Rebuild(parts.Information, [&](const TBox& child) -> std::optional<std::string> {
        return child.Type == "stbl" ? std::optional{newTable} : std::nullopt;
    });
    const auto newMedia = Rebuild(parts.Media, [&](const TBox& child) -> std::optional<std::string> {
        if (child.Type == "mdhd")
            return WithDuration(child, MediaDurationOffset, mediaDuration);
        return child.Type == "minf" ? std::optional{newInformation} : std::nullopt;
    });
    const auto newTrack = Rebuild(parts.Track, [&](const TBox& child) -> std::optional<std::string> {
        // The track header counts in the movie's time scale, the media header in the media's own.
        if (child.Type == "tkhd")
            return WithDuration(child, TrackDurationOffset, movieDuration);
        return child.Type == "mdia" ? std::optional{newMedia} : std::nullopt;
    });
    bool firstTrack = true;
    return Rebuild(parts.Movie, [&](const TBox& child) -> std::optional<std::string> {
        if (child.Type == "mvhd")
            return WithDuration(child, MovieDurationOffset, movieDuration);
        // Only the first track was joined, so later ones are dropped. mvex goes too, as it
        // announces fragments to a player.
        if (child.Type == "trak")
            return std::exchange(firstTrack, false) ? newTrack : std::string{};
        return child.Type == "mvex" ? std::optional{std::string{}} : std::nullopt;
    });
}
