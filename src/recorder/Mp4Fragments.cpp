/*
 * Lets the joining code, which works on a TMp4Storage, run on a Win32 file. Each entry point wraps
 * a handle in a TFileStorage for the length of one call and passes it on; the path overload opens
 * the file first. Failed system calls become exceptions, so no caller has to look at a result for
 * them.
 */
#include "recorder/Mp4Fragments.h"

#include "platform/Errors.h"
#include "platform/Files.h"

#include <algorithm>

namespace {

// Borrows the handle and moves its file position, setting it anew before each transfer, so calls
// may come in any order.
class TFileStorage : public TMp4Storage {
public:
    explicit TFileStorage(HANDLE file) : m_file(file) {}

    uint64_t Size() override
    {
        LARGE_INTEGER size;
        CheckWin32(GetFileSizeEx(m_file, &size));
        return size.QuadPart;
    }

    void Read(uint64_t offset, std::span<char> bytes) override
    {
        Seek(offset);
        while (!bytes.empty()) {
            // ReadFile takes a 32-bit length, so a large span is read in pieces of at most 16 MiB.
            constexpr size_t LargestChunk = 16 << 20;
            DWORD read = 0;
            CheckWin32(ReadFile(m_file, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), LargestChunk)), &read,
                                nullptr));
            if (read == 0)
                throw ESystemError(ERROR_HANDLE_EOF); // Another program cut the file meanwhile.
            bytes = bytes.subspan(read);
        }
    }

    void Write(uint64_t offset, std::string_view bytes) override
    {
        Seek(offset);
        DWORD written = 0;
        CheckWin32(WriteFile(m_file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        if (written != bytes.size())
            throw ESystemError(ERROR_DISK_FULL);
    }

    void Truncate(uint64_t size) override
    {
        Seek(size);
        CheckWin32(SetEndOfFile(m_file));
    }

    void Flush() override { CheckWin32(FlushFileBuffers(m_file)); }

private:
    void Seek(uint64_t offset)
    {
        LARGE_INTEGER to;
        to.QuadPart = static_cast<LONGLONG>(offset);
        CheckWin32(SetFilePointerEx(m_file, to, nullptr, FILE_BEGIN));
    }

    HANDLE m_file;
};

} // namespace

bool JoinMp4Fragments(const std::string& path)
{
    // Others may read meanwhile but not write; the open fails while a writer still holds the file.
    const auto file = OpenFileHandle(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    return JoinMp4Fragments(file.get());
}

bool JoinMp4Fragments(HANDLE file)
{
    TFileStorage storage{file};
    return JoinMp4Fragments(storage);
}

bool BeginsAsRecording(HANDLE file)
{
    TFileStorage storage{file};
    return BeginsAsRecording(storage);
}
