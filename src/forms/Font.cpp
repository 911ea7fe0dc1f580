#include "forms/Font.h"

#include "platform/Errors.h"
#include "platform/Geometry.h"
#include "platform/Text.h"

#include <map>

int PointsToPixels(int points)
{
    constexpr int PointsPerInch = 72;
    return MulDiv(points, DesignDpi, PointsPerInch);
}

TSharedFont AcquireFont(const TFont& font)
{
    constexpr size_t CacheLimit = 256;
    static std::map<TFont, TSharedFont> cache;
    if (const auto found = cache.find(font); found != cache.end())
        return found->second;
    if (cache.size() >= CacheLimit)
        std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });

    LOGFONTW description{
        .lfHeight = -font.Height, .lfWeight = font.Weight, .lfCharSet = DEFAULT_CHARSET, .lfQuality = font.Quality};
    Widen(font.Name).copy(description.lfFaceName, LF_FACESIZE - 1);
    return cache[font] = std::make_shared<TUniqueGdi<HFONT>>(CheckWin32(CreateFontIndirectW(&description)));
}
