// Joins the fragments of an MP4 file into a plain one, wherever the file's bytes are kept. No Windows here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A file's bytes, as the join reads and changes them. Failures throw.
class TMp4Storage {
public:
    virtual ~TMp4Storage() = default;
    virtual uint64_t Size() = 0;
    // Fills the bytes from the offset; the file holds them all.
    virtual void Read(uint64_t offset, std::span<char> bytes) = 0;
    virtual void Write(uint64_t offset, std::string_view bytes) = 0;
    virtual void Truncate(uint64_t size) = 0;
    // Until then a write may not be on the disk.
    virtual void Flush() = 0;
};

// Rewrites the file in place as a plain MP4 of its first track: the samples stay where they are, the fragments'
// headers become free space and one index at the end lists every sample. A fragment that a crash cut short is dropped
// with what follows it. Each write leaves a playable file, and a second call finishes what an interrupted one began
// and changes nothing after a whole one.
// False, with the file unchanged, when it is neither such a fragmented file nor a plain one of whole boxes whose
// one index, its last box, lists bytes of its mdat boxes, each once; or when it holds no whole fragment. A failure of
// the storage is passed on, and leaves the file as a cut that was made there would.
bool JoinMp4Fragments(TMp4Storage& file);

// Whether the file begins as the recorder's output does, or as a join left it: empty, or an ftyp box followed by
// nothing, by the index of a fragmented file (in use or freed), or by the start of a moov box cut short, with at most
// a few free, skip or uuid boxes between. Only reads.
bool BeginsAsRecording(TMp4Storage& file);
