/*
 * Writes one H.264 track as an MP4 file and reads the frame size and duration back from such a
 * file. Boxes are strings built from the inside out, because a box's header states the length of
 * its content. TMp4Writer puts sample data into the file or, when fragmented, into m_pending,
 * while m_samples gathers times and sizes for the tables written later. Its calls must run Begin,
 * AddSample, Finish. ReadMp4Summary stands apart and finds its two header boxes with FindBox.
 */
#include "Mp4Boxes.h"

#include "platform/Errors.h"
#include "platform/Files.h"

namespace {

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t TimeScale = 90'000;
constexpr size_t HeaderSize = 8, LongHeaderSize = 16;
// One as a 16.16 fixed-point number.
constexpr uint32_t FixedOne = 0x10000;

// Multiplies first and then truncates: 333,333 ticks become 2,999 units. Sample durations are
// differences between converted times, so the rounding does not add up over a recording. The
// product fits into 64 bits for times up to about 118 days.
int64_t ToTimeScale(int64_t time)
{
    return time * TimeScale / TicksPerSecond;
}

// Big-endian numbers of TBytes bytes each.
template <int TBytes>
std::string Numbers(auto... values)
{
    // Values are widened and then cut to their low TBytes bytes, so -1 written in two bytes gives
    // FF FF.
    std::string bytes;
    for (const uint64_t value : {static_cast<uint64_t>(values)...}) {
        for (int shift = 8 * (TBytes - 1); shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>(value >> shift));
    }
    return bytes;
}

std::string Zeros(size_t count)
{
    return std::string(count, '\0');
}

// The type must have four characters, as the size counts eight bytes of header. The content of
// FileTypeBox is 16 bytes long, so that box states 24.
std::string MakeBox(const char* type, const std::string& content)
{
    return Numbers<4>(HeaderSize + content.size()) + type + content;
}

std::string FileTypeBox()
{
    return MakeBox("ftyp", "mp42" + Zeros(4) + "mp41isom");
}

// A 32-bit size of 1 says that a 64-bit size follows the type. The header is thus 16 bytes long
// for any amount of data, and Finish can overwrite it in place.
std::string DataHeader(uint64_t dataSize)
{
    return Numbers<4>(1) + "mdat" + Numbers<8>(LongHeaderSize + dataSize);
}

// The parameter sets must come without start codes: the three bytes after the first byte of the
// SPS are copied as profile, compatibility and level. 0xFF announces length fields of four bytes
// and 0xE1 a single SPS.
std::string SampleDescription(TSize size, const std::string& sps, const std::string& pps)
{
    constexpr uint32_t Resolution = 72 * FixedOne;
    // Version, profile and level, lengths of four bytes, then one parameter set of each kind.
    const auto configuration = Numbers<1>(1) + sps.substr(1, 3) + Numbers<1>(0xFF, 0xE1) + Numbers<2>(sps.size()) +
                               sps + Numbers<1>(1) + Numbers<2>(pps.size()) + pps;
    return MakeBox("avc1", Zeros(6) + Numbers<2>(1) + Zeros(16) + Numbers<2>(size.Width, size.Height) +
                               Numbers<4>(Resolution, Resolution, 0) + Numbers<2>(1) + Zeros(32) + Numbers<2>(24, -1) +
                               MakeBox("avcC", configuration));
}

// Gives a smaller number when the bytes run out early, and throws when offset lies beyond the end.
uint64_t ReadNumber(std::string_view bytes, size_t offset, size_t count)
{
    uint64_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, count))
        value = value << 8 | byte;
    return value;
}

// The content of the first box along this path; empty when there is none.
std::string_view FindBox(std::string_view bytes, std::initializer_list<std::string_view> path)
{
    // Each step narrows bytes to the content of the box it found, so the next name is looked up
    // among that box's children.
    for (const auto type : path) {
        for (bool found = false; !found;) {
            if (bytes.size() < HeaderSize)
                return {};
            const bool isLong = ReadNumber(bytes, 0, 4) == 1;
            const uint64_t size = isLong ? ReadNumber(bytes, HeaderSize, 8) : ReadNumber(bytes, 0, 4);
            const size_t header = isLong ? LongHeaderSize : HeaderSize;
            // A size below the header's would stall the walk or move it into the same header
            // again; one past the end means a box that was cut off. A size of zero, "until the end
            // of the file", also counts as not found.
            if (size < header || size > bytes.size())
                return {};
            found = bytes.substr(4, 4) == type;
            bytes = found ? bytes.substr(header, size - header) : bytes.substr(size);
        }
    }
    return bytes;
}

} // namespace

// An existing file is emptied. Others may read the file while it is being written.
TMp4Writer::TMp4Writer(const std::string& path, bool fragmented)
    : m_file(OpenFileHandle(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS)), m_fragmented(fragmented)
{}

void TMp4Writer::Begin(TSize size, const std::string& sps, const std::string& pps)
{
    m_size = size;
    m_description = SampleDescription(size, sps, pps);
    // The data size is not known yet, so zero holds its place until Finish.
    if (!m_fragmented)
        return Write(FileTypeBox() + DataHeader(0));
    constexpr int TrackId = 1, DescriptionIndex = 1;
    // The defaults are zero because each fragment states duration, size and flags for its own
    // samples.
    const auto trackExtends = MakeBox("trex", Numbers<4>(0, TrackId, DescriptionIndex, 0, 0, 0));
    // The tables are empty, as the samples are described in the fragments, but the decoder's
    // configuration must already be here.
    const auto emptyTable =
        MakeBox("stbl", MakeBox("stsd", Numbers<4>(0, 1) + m_description) + MakeBox("stts", Numbers<4>(0, 0)) +
                            MakeBox("stsc", Numbers<4>(0, 0)) + MakeBox("stsz", Numbers<4>(0, 0, 0)) +
                            MakeBox("stco", Numbers<4>(0, 0)));
    Write(MakeBox("ftyp", "iso6" + Zeros(4) + "iso6mp41") + Movie(0, emptyTable, MakeBox("mvex", trackExtends)));
}

void TMp4Writer::AddSample(const std::string& nalUnit, int64_t time, int64_t duration, bool keyFrame)
{
    // The length prefix takes four bytes, as the avcC box declares.
    const auto sample = Numbers<4>(nalUnit.size()) + nalUnit;
    // The open fragment must be written before this sample is added, since the new key frame's
    // time ends its last sample. The very first key frame has nothing to end.
    if (m_fragmented && keyFrame && !m_samples.empty())
        WriteFragment(ToTimeScale(time));
    // Fragment data waits in memory, because the moof box ahead of it lists the sizes of all its
    // samples.
    if (m_fragmented)
        m_pending += sample;
    else
        Write(sample);
    m_samples.push_back({ToTimeScale(time), static_cast<uint32_t>(sample.size()), keyFrame});
    m_endTime = ToTimeScale(time + duration);
    m_dataSize += sample.size();
}

void TMp4Writer::Finish()
{
    if (m_fragmented)
        return WriteFragment(m_endTime);
    // A plain file needs at least one sample here: at(0) throws without it. The index goes to the
    // end of the file, so it must be written before the pointer moves back.
    Write(Movie(m_endTime - m_samples.at(0).Time, SampleTable(m_description), ""));
    // Offset 24, just after the ftyp box, is where Begin put the placeholder header.
    SetFilePointer(m_file.get(), FileTypeBox().size(), nullptr, FILE_BEGIN);
    Write(DataHeader(m_dataSize));
}

void TMp4Writer::Write(const std::string& bytes)
{
    DWORD written;
    CheckWin32(WriteFile(m_file.get(), bytes.data(), bytes.size(), &written, nullptr));
}

std::string TMp4Writer::Movie(int64_t duration, const std::string& sampleTable, const std::string& extends) const
{
    // 0x100 is 1.0 in 8.8 fixed point. The language packs "und" into five bits a letter: 21, 14
    // and 4 give 0x55C4.
    constexpr int FullVolume = 0x100, TrackEnabled = 3, UndeterminedLanguage = 0x55C4;
    // Version 0 boxes have four-byte times, enough for about 13 hours at 90,000 units a second.
    const auto times = Numbers<4>(0, 0, 0, TimeScale, duration);
    // The matrix's last number is 1.0 in 2.30 fixed point, unlike the other two.
    const auto identity = Numbers<4>(FixedOne, 0, 0, 0, FixedOne, 0, 0, 0, 0x40000000);
    const auto movieHeader = MakeBox("mvhd", times + Numbers<4>(FixedOne) + Numbers<2>(FullVolume) + Zeros(10) +
                                                 identity + Zeros(24) + Numbers<4>(2));
    const auto trackHeader = MakeBox("tkhd", Numbers<4>(TrackEnabled, 0, 0, 1, 0, duration) + Zeros(16) + identity +
                                                 Numbers<4>(m_size.Width * FixedOne, m_size.Height * FixedOne));
    // Flag 1 says that the samples are in this same file, so no address follows.
    const auto inThisFile = MakeBox("dinf", MakeBox("dref", Numbers<4>(0, 1) + MakeBox("url ", Numbers<4>(1))));
    const auto information = MakeBox("minf", MakeBox("vmhd", Numbers<4>(1, 0, 0)) + inThisFile + sampleTable);
    const auto media = MakeBox("mdia", MakeBox("mdhd", times + Numbers<2>(UndeterminedLanguage, 0)) +
                                           MakeBox("hdlr", Zeros(8) + "vide" + Zeros(13)) + information);
    return MakeBox("moov", movieHeader + MakeBox("trak", trackHeader + media) + extends);
}

// Describes the whole recording. The single chunk starts at 24 + 16 = 40, so a four-byte offset is
// enough however large the data grows.
std::string TMp4Writer::SampleTable(const std::string& description) const
{
    const size_t count = m_samples.size();
    std::string durations, sizes, keyFrames;
    for (size_t index = 0; index < count; ++index) {
        const auto& sample = m_samples[index];
        // One entry per sample, lasting until the next begins; the last runs until m_endTime.
        durations += Numbers<4>(1, (index + 1 < count ? m_samples[index + 1].Time : m_endTime) - sample.Time);
        sizes += Numbers<4>(sample.Size);
        // Sample numbers in this table start at one.
        if (sample.KeyFrame)
            keyFrames += Numbers<4>(index + 1);
    }
    // All samples form one chunk.
    return MakeBox(
        "stbl", MakeBox("stsd", Numbers<4>(0, 1) + description) + MakeBox("stts", Numbers<4>(0, count) + durations) +
                    MakeBox("stss", Numbers<4>(0, keyFrames.size() / 4) + keyFrames) +
                    MakeBox("stsc", Numbers<4>(0, 1, 1, count, 1)) + MakeBox("stsz", Numbers<4>(0, 0, count) + sizes) +
                    MakeBox("stco", Numbers<4>(0, 1, FileTypeBox().size() + LongHeaderSize)));
}

// The samples since the last fragment, which run until endTime.
void TMp4Writer::WriteFragment(int64_t endTime)
{
    constexpr uint32_t BaseIsMoof = 0x20000, WithDataOffset = 0x1, WithDurations = 0x100, WithSizes = 0x200,
                       WithFlags = 0x400, KeyFrameFlags = 0x02000000, OtherFrameFlags = 0x01010000;
    constexpr int TrackId = 1, DecodeTimeVersion = 1;
    // Moves the start of the next fragment on while keeping the old one for this call.
    const size_t begin = std::exchange(m_fragmentBegin, m_samples.size());
    std::string entries;
    for (size_t index = begin; index < m_samples.size(); ++index) {
        const auto& sample = m_samples[index];
        const int64_t next = index + 1 < m_samples.size() ? m_samples[index + 1].Time : endTime;
        entries += Numbers<4>(next - sample.Time, sample.Size, sample.KeyFrame ? KeyFrameFlags : OtherFrameFlags);
    }
    const uint32_t count = m_samples.size() - begin;
    if (count == 0)
        return;
    const auto header = MakeBox("tfhd", Numbers<4>(BaseIsMoof, TrackId));
    // Version 1 makes the decode time 64 bits wide. It counts from the first sample, so the track
    // starts at zero.
    const auto decodeTime =
        MakeBox("tfdt", Numbers<4>(DecodeTimeVersion << 24) + Numbers<8>(m_samples[begin].Time - m_samples[0].Time));
    const auto runFlags = WithDataOffset | WithDurations | WithSizes | WithFlags;
    // The run's data follows the moof's header and the mdat's: its offset is known from the sizes alone.
    const size_t moofSize = HeaderSize + MakeBox("mfhd", Numbers<4>(0, 0)).size() + HeaderSize + header.size() +
                            decodeTime.size() + HeaderSize + 12 + entries.size();
    const auto run = MakeBox("trun", Numbers<4>(runFlags, count, moofSize + HeaderSize) + entries);
    const auto fragment =
        MakeBox("moof", MakeBox("mfhd", Numbers<4>(0, ++m_fragments)) + MakeBox("traf", header + decodeTime + run));
    Write(fragment + MakeBox("mdat", m_pending));
    m_pending.clear();
}

std::optional<TMp4Summary> ReadMp4Summary(std::string_view bytes)
{
    // In version 0 of these boxes.
    constexpr size_t TimeScaleOffset = 12, DurationOffset = 16, WidthOffset = 76, HeightOffset = 80;
    const auto movie = FindBox(bytes, {"moov", "mvhd"});
    const auto track = FindBox(bytes, {"moov", "trak", "tkhd"});
    // Guarantees that the reads below stay inside both boxes.
    if (movie.size() < DurationOffset + 4 || track.size() < HeightOffset + 4)
        return std::nullopt;
    TMp4Summary summary;
    // A time scale of zero leaves the duration at zero instead of dividing by it.
    if (const uint64_t timeScale = ReadNumber(movie, TimeScaleOffset, 4))
        summary.Duration = ReadNumber(movie, DurationOffset, 4) * TicksPerSecond / timeScale;
    // Two bytes are the whole part of the 16.16 size. A track of zero width, such as sound, leaves
    // VideoSize empty.
    if (const TSize size(ReadNumber(track, WidthOffset, 2), ReadNumber(track, HeightOffset, 2)); size.Width > 0)
        summary.VideoSize = size;
    return summary;
}
