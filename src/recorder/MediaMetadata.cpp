#include "recorder/MediaMetadata.h"

#include "forms/ImageFiles.h"
#include "recorder/Mp4File.h"

namespace {

// Whatever cannot be measured stays unknown, shows as that in the list, and is tried again at the next refresh.
template <class TStep>
void Attempt(TStep&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

TMediaMetadata ProbePicture(const std::string& path)
{
    const auto picture = LoadImageFile(path);
    return {path, 0, picture.Width(), picture.Height()};
}

} // namespace

TMetadataThread::TMetadataThread(std::vector<std::string> paths)
    : m_thread([this, paths = std::move(paths)](std::stop_token stop) {
          Attempt([&] { Execute(stop, paths); });
          m_finished = true;
      })
{}

void TMetadataThread::Execute(std::stop_token stop, const std::vector<std::string>& paths)
{
    const TComApartment apartment{COINIT_MULTITHREADED}; // Pictures need it, also without Media Foundation.
    std::optional<TMediaFoundation> mediaFoundation;
    Attempt([&] { mediaFoundation.emplace(); });

    for (const auto& path : paths) {
        if (stop.stop_requested())
            return;
        if (!IsVideoFile(path))
            Attempt([&] { m_items.push_back(ProbePicture(path)); });
        else if (const auto video = mediaFoundation ? ProbeMp4File(*mediaFoundation, path) : std::nullopt)
            m_items.push_back({path, video->DurationMs, video->Size.Width, video->Size.Height});
    }
}
