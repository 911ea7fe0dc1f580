#include "recorder/Mp4Fragments.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "recorder/Mp4Index.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint64_t HeaderSize = 8, LongHeaderSize = 16;
constexpr size_t BrandSize = 4;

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
    uint64_t End() const { return Offset + Size; }
};

class TMp4File {
public:
    explicit TMp4File(const std::string& path)
        : m_file(OpenFileHandle(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING))
    {
        LARGE_INTEGER size;
        CheckWin32(GetFileSizeEx(m_file.get(), &size));
        m_size = size.QuadPart;
    }

    // Up to the first box that the file does not hold whole.
    std::vector<TFileBox> TopLevelBoxes()
    {
        std::vector<TFileBox> boxes;
        for (uint64_t offset = 0; m_size - offset >= HeaderSize;) {
            const auto header = Read(offset, std::min(m_size - offset, LongHeaderSize));
            uint64_t size = ReadNumber(header, 0, 4), headerSize = HeaderSize;
            if (size == 1) {
                if (header.size() < LongHeaderSize)
                    break;
                size = ReadNumber(header, HeaderSize, 8);
                headerSize = LongHeaderSize;
            } else if (size == 0) {
                size = m_size - offset;
            }
            if (size < headerSize || size > m_size - offset)
                break;
            boxes.push_back({header.substr(4, 4), offset, size});
            offset += size;
        }
        return boxes;
    }

    std::string Read(uint64_t offset, uint64_t count)
    {
        Seek(offset);
        std::string bytes(count, '\0');
        DWORD read = 0;
        CheckWin32(ReadFile(m_file.get(), bytes.data(), static_cast<DWORD>(count), &read, nullptr));
        bytes.resize(read);
        return bytes;
    }

    void Write(uint64_t offset, std::string_view bytes)
    {
        Seek(offset);
        DWORD written = 0;
        CheckWin32(WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        if (written != bytes.size())
            throw ESystemError(ERROR_WRITE_FAULT);
    }

    void Truncate(uint64_t size)
    {
        Seek(size);
        CheckWin32(SetEndOfFile(m_file.get()));
        m_size = size;
    }

    void Flush() { CheckWin32(FlushFileBuffers(m_file.get())); }

private:
    void Seek(uint64_t offset)
    {
        LARGE_INTEGER to;
        to.QuadPart = static_cast<LONGLONG>(offset);
        CheckWin32(SetFilePointerEx(m_file.get(), to, nullptr, FILE_BEGIN));
    }

    TUniqueHandle m_file;
    uint64_t m_size = 0;
};

// The boxes that only a fragmented file has, or that describe its fragments.
bool IsFragmentBox(std::string_view type)
{
    return type == "moof" || type == "mfra" || type == "sidx" || type == "styp";
}

void MarkFree(TMp4File& file, const TFileBox& box)
{
    file.Write(box.Offset + 4, "free");
}

// Gives the brands of a plain MP4 file, in the room the old ones took.
void MakePlainFileType(TMp4File& file, const TFileBox& fileType)
{
    constexpr uint64_t BrandsOffset = HeaderSize + 2 * BrandSize;
    if (fileType.Size < BrandsOffset + 2 * BrandSize)
        return;
    std::string brands = std::string{"mp42\0\0\0\0mp41isom", 16}; // What a plain file from the sink writer carries.
    while (brands.size() < fileType.Size - HeaderSize)
        brands += "mp41";
    file.Write(fileType.Offset + HeaderSize, brands.substr(0, fileType.Size - HeaderSize));
}

} // namespace

bool JoinMp4Fragments(const std::string& path)
{
    TMp4File file{path};
    const auto boxes = file.TopLevelBoxes();
    if (boxes.empty())
        return false;
    std::optional<TFileBox> fragmentedMovie, plainMovie;
    std::string movie;
    std::vector<TMp4Fragment> fragments;
    for (const auto& box : boxes) {
        if (box.Type == "moof")
            fragments.push_back({box.Offset, file.Read(box.Offset, box.Size)});
        if (box.Type != "moov")
            continue;
        auto bytes = file.Read(box.Offset, box.Size);
        const auto fragmented = IsFragmentedIndex(bytes);
        if (!fragmented)
            return false;
        if (*fragmented && !fragmentedMovie) {
            fragmentedMovie = box;
            movie = std::move(bytes);
        } else if (!*fragmented) {
            plainMovie = box;
        }
    }
    const auto fileType = std::ranges::find(boxes, "ftyp", &TFileBox::Type);

    if (!fragmentedMovie) {
        if (!plainMovie)
            return false;
        // Plain already, or joined by a run that did not get to free every fragment's header.
        for (const auto& box : boxes) {
            if (IsFragmentBox(box.Type))
                MarkFree(file, box);
        }
        if (fileType != boxes.end())
            MakePlainFileType(file, *fileType);
        file.Flush();
        return true;
    }

    const auto joined = JoinFragmentIndex(movie, fragments, boxes.back().End());
    if (!joined)
        return false;
    // Up to here the file is as it was. Each write below leaves it playable: the old index comes first, and it goes
    // only once the new one is on the disk.
    uint64_t end = joined->DataEnd;
    for (const auto& box : boxes) {
        if (box.Offset < end && box.End() > end)
            end = box.End(); // The rest of the mdat that holds the last sample.
    }
    file.Truncate(end);
    file.Write(end, joined->Movie);
    file.Flush();
    MarkFree(file, *fragmentedMovie);
    for (const auto& box : boxes) {
        if (box.End() <= end && IsFragmentBox(box.Type))
            MarkFree(file, box);
    }
    if (fileType != boxes.end())
        MakePlainFileType(file, *fileType);
    file.Flush();
    return true;
}
