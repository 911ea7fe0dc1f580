#include "recorder/Mp4Join.h"

#include "recorder/Mp4Index.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint64_t HeaderSize = 8, LongHeaderSize = 16;
constexpr size_t BrandSize = 4;
// Bounds on what one file may make us hold, whatever its headers claim. A recording has four boxes a second, a moof
// box of a few kilobytes and an index of at most 28 bytes a sample.
constexpr size_t MaxBoxes = size_t{1} << 21;
constexpr uint64_t MaxFragmentBytes = 16 << 20;
constexpr uint64_t MaxIndexBytes = 28 * MaxJoinedSamples + (1 << 20);

uint64_t ReadNumber(std::string_view bytes, size_t offset, size_t count)
{
    uint64_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, count))
        value = value << 8 | byte;
    return value;
}

struct TFileBox {
    std::string Type;
    uint64_t Offset = 0;
    uint64_t Size = 0;
    uint64_t HeaderSize = 0;
    uint64_t End() const { return Offset + Size; }
    TByteRange Content() const { return {Offset + HeaderSize, Size - HeaderSize}; }
};

// The boxes of a file, read within its size whatever their headers claim.
class TMp4File {
public:
    explicit TMp4File(TMp4Storage& storage) : m_storage(storage), m_size(storage.Size()) {}

    uint64_t Size() const { return m_size; }

    // Up to the first box that the file does not hold whole. Nothing when there are more than MaxBoxes, or a box
    // runs to the file's end without saying how long it is: an index written after it would become part of it.
    std::optional<std::vector<TFileBox>> TopLevelBoxes()
    {
        std::vector<TFileBox> boxes;
        for (uint64_t offset = 0; m_size - offset >= HeaderSize;) {
            const auto box = BoxAt(offset);
            if (!box)
                break;
            if (box->Size == 0 || boxes.size() == MaxBoxes)
                return std::nullopt;
            boxes.push_back(*box);
            offset += box->Size;
        }
        return boxes;
    }

    // The box whose header is at the offset, when the file holds it whole; a size of 0 when it runs to the end.
    std::optional<TFileBox> BoxAt(uint64_t offset)
    {
        const auto header = Read(offset, LongHeaderSize);
        if (header.size() < HeaderSize)
            return std::nullopt;
        TFileBox box{header.substr(4, 4), offset, ReadNumber(header, 0, 4), HeaderSize};
        if (box.Size == 1) {
            if (header.size() < LongHeaderSize)
                return std::nullopt;
            box.Size = ReadNumber(header, HeaderSize, 8);
            box.HeaderSize = LongHeaderSize;
        } else if (box.Size == 0) {
            return box;
        }
        if (box.Size < box.HeaderSize || box.Size > m_size - offset)
            return std::nullopt;
        return box;
    }

    // A whole box, when it is no larger than the limit.
    std::optional<std::string> ReadBox(const TFileBox& box, uint64_t limit)
    {
        if (box.Size > limit)
            return std::nullopt;
        return Read(box.Offset, box.Size);
    }

    // Less than asked for only at the end of the file.
    std::string Read(uint64_t offset, uint64_t count)
    {
        std::string bytes(offset < m_size ? std::min(count, m_size - offset) : 0, '\0');
        m_storage.Read(offset, bytes);
        return bytes;
    }

    void Write(uint64_t offset, std::string_view bytes)
    {
        m_storage.Write(offset, bytes);
        m_size = std::max(m_size, offset + bytes.size());
    }

    void Truncate(uint64_t size)
    {
        m_storage.Truncate(size);
        m_size = size;
    }

    void Flush() { m_storage.Flush(); }

private:
    TMp4Storage& m_storage;
    uint64_t m_size = 0;
};

// The boxes that only a fragmented file has, or that describe its fragments.
bool IsFragmentBox(std::string_view type)
{
    return type == "moof" || type == "mfra" || type == "sidx" || type == "styp";
}

// The bytes of a box read as another type: a freed index is still the index it was.
std::string Retyped(std::string bytes, std::string_view type)
{
    bytes.replace(4, 4, type);
    return bytes;
}

void MarkFree(TMp4File& file, const TFileBox& box)
{
    file.Write(box.Offset + 4, "free");
}

// Gives the brands of a plain MP4 file, in the room the old ones took.
void MakePlainFileType(TMp4File& file, const TFileBox& fileType)
{
    constexpr uint64_t BrandsOffset = HeaderSize + 2 * BrandSize;
    if (fileType.HeaderSize != HeaderSize || fileType.Size < BrandsOffset + 2 * BrandSize)
        return;
    std::string brands = std::string{"mp42\0\0\0\0mp41isom", 16}; // What a plain file from the sink writer carries.
    while (brands.size() < fileType.Size - HeaderSize)
        brands += "mp41";
    brands.resize(fileType.Size - HeaderSize);
    if (file.Read(fileType.Offset + HeaderSize, brands.size()) != brands)
        file.Write(fileType.Offset + HeaderSize, brands);
}

// Whether the samples lie in the mdat boxes before the index, in order, each in bytes of its own.
bool ListsOwnBytes(const std::vector<TByteRange>& samples, const std::vector<TFileBox>& boxes, uint64_t indexOffset)
{
    std::vector<TByteRange> data;
    for (const auto& box : boxes) {
        if (box.Type == "mdat" && box.End() <= indexOffset)
            data.push_back(box.Content());
    }
    auto within = data.begin();
    uint64_t free = 0;
    for (const auto& sample : samples) {
        if (sample.Size == 0 || sample.Offset < free)
            return false;
        while (within != data.end() && within->End() <= sample.Offset)
            ++within;
        if (within == data.end() || sample.Offset < within->Offset || sample.End() > within->End())
            return false;
        free = sample.End();
    }
    return true;
}

// A plain file whose index, its last box, is sound; the headers of fragments that an interrupted join left are freed.
bool FinishPlainFile(TMp4File& file, const std::vector<TFileBox>& boxes)
{
    const auto& movie = boxes.back();
    if (movie.Type != "moov" || std::ranges::count(boxes, "moov", &TFileBox::Type) != 1)
        return false;
    const auto bytes = file.ReadBox(movie, MaxIndexBytes);
    const auto samples = bytes ? PlainIndexSamples(*bytes) : std::nullopt;
    if (!samples || samples->empty() || !ListsOwnBytes(*samples, boxes, movie.Offset))
        return false;
    for (const auto& box : boxes) {
        if (IsFragmentBox(box.Type))
            MarkFree(file, box);
    }
    MakePlainFileType(file, boxes.front());
    file.Flush();
    return true;
}

// What a join of the fragments after the fragmented index gives: the new index, and where the last whole fragment
// ends. Nothing when the file is to stay as it is.
struct TJoinPlan {
    std::string Movie;
    uint64_t End = 0;
};

std::optional<TJoinPlan> PlanJoin(TMp4File& file, const std::vector<TFileBox>& boxes, size_t movieIndex,
                                  std::string_view movie)
{
    auto join = TFragmentJoin::Begin(movie);
    if (!join)
        return std::nullopt;
    uint64_t end = 0;
    for (size_t index = movieIndex + 1; index < boxes.size(); ++index) {
        const auto& box = boxes[index];
        if (box.Type == "moov")
            break; // The index that an interrupted join wrote after the last whole fragment, or damage.
        if (box.Type != "moof")
            continue;
        if (index + 1 == boxes.size() || boxes[index + 1].Type != "mdat")
            break; // Cut short before its data.
        const auto fragment = file.ReadBox(box, MaxFragmentBytes);
        const auto& data = boxes[++index];
        const auto fit = fragment ? join->Add(box.Offset, *fragment, data.Content()) : TFragmentFit::Damaged;
        if (fit == TFragmentFit::TooLong)
            return std::nullopt;
        if (fit == TFragmentFit::Damaged)
            break;
        end = data.End();
    }
    auto joined = join->Finish();
    if (!joined)
        return std::nullopt;
    return TJoinPlan{std::move(*joined), end};
}

} // namespace

bool JoinMp4Fragments(TMp4Storage& storage)
{
    TMp4File file{storage};
    const auto boxes = file.TopLevelBoxes();
    if (!boxes || boxes->empty() || boxes->front().Type != "ftyp" ||
        std::ranges::count(*boxes, "ftyp", &TFileBox::Type) != 1)
        return false;
    const auto first = std::ranges::find(*boxes, "moov", &TFileBox::Type);
    if (first == boxes->end())
        return false;
    const auto movie = file.ReadBox(*first, MaxIndexBytes);
    const auto fragmented = movie ? IsFragmentedIndex(*movie) : std::nullopt;
    if (!fragmented)
        return false;
    if (!*fragmented) // Plain already, or joined by a run that did not get to free every fragment's header.
        return FinishPlainFile(file, *boxes);

    const auto plan = PlanJoin(file, *boxes, first - boxes->begin(), *movie);
    if (!plan)
        return false;
    // Up to here the file is as it was. Each write below leaves it playable: the old index comes first, and it goes
    // only once the new one is on the disk.
    file.Truncate(plan->End);
    try {
        file.Write(plan->End, plan->Movie);
        file.Flush();
    } catch (...) {
        file.Truncate(plan->End); // A disk that is full takes part of the index; the fragmented file stays whole.
        throw;
    }
    MarkFree(file, *first);
    for (const auto& box : *boxes) {
        if (box.End() <= plan->End && IsFragmentBox(box.Type))
            MarkFree(file, box);
    }
    MakePlainFileType(file, boxes->front());
    file.Flush();
    return true;
}

bool BeginsAsRecording(TMp4Storage& storage)
{
    TMp4File file{storage};
    if (file.Size() == 0)
        return true;
    const auto fileType = file.BoxAt(0);
    if (!fileType || fileType->Type != "ftyp" || fileType->Size == 0)
        return false;
    // Boxes that carry nothing of the movie may come before its index.
    constexpr size_t MostBoxesBefore = 8;
    uint64_t offset = fileType->End();
    for (size_t index = 0; index <= MostBoxesBefore; ++index) {
        if (offset == file.Size())
            return index == 0; // Killed before the sink writer wrote the index.
        const auto header = file.Read(offset, HeaderSize);
        const auto type = header.size() == HeaderSize ? header.substr(4, 4) : std::string{};
        const auto box = file.BoxAt(offset);
        if (!box || box->Size == 0)
            return type == "moov"; // Killed while the sink writer was writing it.
        if (type == "moov" || type == "free") {
            const auto bytes = file.ReadBox(*box, MaxIndexBytes);
            if (bytes && IsFragmentedIndex(Retyped(*bytes, "moov")) == true)
                return true;
        }
        if (type != "free" && type != "skip" && type != "uuid")
            return false;
        offset = box->End();
    }
    return false;
}
