// Media files for the tests, and failures on demand.
#pragma once

#include "TestSupport.h"
#include "forms/ImageFiles.h"
#include "platform/Files.h"
#include "recorder/Mp4File.h"
#include "settings/AppPaths.h"

#include <future>

// While it lives, the Media Foundation stand-in fails in the function or method of this name.
class TFailingStep {
public:
    explicit TFailingStep(const std::string& name) : m_marker("C:\\fail-" + name) { WriteFileBytes(m_marker, ""); }
    ~TFailingStep() { TryDeleteFile(m_marker); }

private:
    std::string m_marker;
};

// While the result lives, config.json can be read but not replaced.
inline TUniqueHandle BlockConfigWrites()
{
    return OpenFileHandle(GetConfigFilePath(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

// The tests' own thread is in the wrong kind of COM apartment.
inline void WithMediaFoundation(const std::function<void(const TMediaFoundation&)>& work)
{
    std::async(std::launch::async, [&] { work(TMediaFoundation{}); }).get();
}

// Black, 64 x 48 pixels, and 2.5 seconds long.
inline void PutVideo(const std::string& path)
{
    WithMediaFoundation([&](const TMediaFoundation& mediaFoundation) {
        TMFVideoWriter writer{mediaFoundation, path, {64, 48}, 2, 800'000};
        for (int frame = 0; frame < 5; ++frame)
            writer.WriteFrame(std::vector<TPixel>(64 * 48), frame * 500ms, 500ms);
        writer.Finish();
    });
}

// Noise, so that the file is not among those too small to be probed.
inline void PutPicture(const std::string& path, TSize size)
{
    TBitmap picture{size};
    std::ranges::generate(picture.Pixels(), std::rand);
    PutFile(path, EncodePng(picture));
}

// A file that is too small to be probed, written this long after an even second in 2024.
inline void PutDatedFile(const std::string& path, std::chrono::milliseconds after)
{
    PutFile(path, "x");
    const auto time = std::bit_cast<FILETIME>(133'500'000'000'000'000 + TMediaTime{after}.count());
    CheckWin32(SetFileTime(OpenFileHandle(path, GENERIC_WRITE, 0, OPEN_EXISTING).get(), nullptr, nullptr, &time));
}
