// Joining the fragments of an hour's recording at 30 frames a second, as the stop and the next start after a crash
// do, against reading the file once.
#include "Bench.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "recorder/Mp4Fragments.h"

namespace {

constexpr int Seconds = 3600, Fps = 30, SampleBytes = 200;

std::string Be32(uint64_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Box(std::string_view type, const std::string& content)
{
    return Be32(8 + content.size()) + std::string{type} + content;
}

std::string FullBox(std::string_view type, uint32_t versionAndFlags, const std::string& content)
{
    return Box(type, Be32(versionAndFlags) + content);
}

// As the sink writer lays it out: one fragment a second, each sample with its own duration, size and flags.
std::string Recording()
{
    const std::string zeros(80, '\0');
    const auto tables = FullBox("stts", 0, Be32(0)) + FullBox("stsc", 0, Be32(0)) +
                        FullBox("stsz", 0, Be32(0) + Be32(0)) + FullBox("stco", 0, Be32(0));
    const auto media =
        Box("mdia", FullBox("mdhd", 0, zeros.substr(0, 8) + Be32(90'000) + Be32(0) + Be32(0)) +
                        FullBox("hdlr", 0, Be32(0) + "vide" + zeros.substr(0, 13)) +
                        Box("minf", Box("stbl", FullBox("stsd", 0, Be32(1) + Box("avc1", zeros)) + tables)));
    auto file =
        Box("ftyp", "iso6" + Be32(0) + "iso6mp41") +
        Box("moov", FullBox("mvhd", 0, zeros.substr(0, 8) + Be32(90'000) + Be32(0) + zeros) +
                        Box("trak", FullBox("tkhd", 3, zeros.substr(0, 8) + Be32(1) + zeros.substr(0, 68)) + media) +
                        Box("mvex", FullBox("trex", 0, Be32(1) + Be32(1) + Be32(0) + Be32(0) + Be32(0))));
    const std::string samples(Fps * SampleBytes, 'x');
    for (int second = 0; second < Seconds; ++second) {
        std::string entries;
        for (int frame = 0; frame < Fps; ++frame)
            entries += Be32(90'000 / Fps) + Be32(SampleBytes) + Be32(frame == 0 ? 0x02000000 : 0x01010000);
        const auto moof = [&](uint32_t dataOffset) {
            return Box("moof", FullBox("mfhd", 0, Be32(second + 1)) +
                                   Box("traf", FullBox("tfhd", 0x20000, Be32(1)) +
                                                   FullBox("trun", 0x701, Be32(Fps) + Be32(dataOffset) + entries)));
        };
        file += moof(moof(0).size() + 8) + Box("mdat", samples);
    }
    return file;
}

} // namespace

int main()
{
    const auto path = JoinPath(ProgramFolder(), "join.mp4");
    const auto recording = Recording();
    std::vector<double> joins, reads;
    for (int round = 0; round < 5; ++round) {
        WriteFileBytes(path, recording);
        reads.push_back(Milliseconds([&] { ReadFileBytes(path); }));
        joins.push_back(Milliseconds([&] {
            if (!JoinMp4Fragments(path))
                throw EUserError("not joined");
        }));
    }
    Report("joining an hour of fragments at 30 fps, against reading the file", Median(joins), Median(reads), "ms");
}
