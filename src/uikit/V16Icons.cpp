/*
 * Draws monochrome icons at any size and colour by way of two caches. DrawV16Icon asks
 * GetScaledIcon for a finished bitmap; on a miss RenderIcon takes the shipped picture from
 * LoadNavIconSource or else the strokes of RenderStrokes, and reduces it to size. Source pictures
 * stay until ClearIconCaches, while scaled ones also go when TrimScaledIcons finds too many. Both
 * caches are globals without a lock, so calls must not overlap between threads.
 */
#include "uikit/V16Icons.h"

#include "forms/ImageFiles.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "settings/AppPaths.h"
#include "uikit/V16Style.h"

#include <list>
#include <map>
#include <numbers>

namespace {

// An icon wider or taller than this comes from strokes, even when there is a picture.
constexpr int LargestPictureIcon = 512;

// The colours for which pictures may be shipped.
const std::map<TColor, std::string_view> StateNames{
    {V16::QuietText, "normal"}, {V16::SelectedText, "selected"}, {V16::Accent, "blue"}, {White, "white"}};

// Icon, colour and the picture's own size together are the key by which GetScaledIcon finds an
// entry.
struct TScaledIcon {
    TV16Icon Icon;
    TColor Color;
    TBitmap Picture; // Premultiplied.
};

std::map<std::pair<TV16Icon, TColor>, TBitmap> sources; // Empty where a file was looked for in vain.
std::list<TScaledIcon> scaledIcons;                     // The least recently used first.

// All coordinates are on the 96 by 96 grid of RenderStrokes, with the centre at (48, 48).
void DrawStrokes(TCanvas& canvas, TV16Icon icon, TPen pen)
{
    // An empty rectangle at the centre grows by the radius: 36 gives {12, 12, 84, 84}.
    const auto circle = [&](int radius) { canvas.Ellipse(TRect{48, 48, 48, 48}.Inflated(radius), NoFill, pen); };
    switch (icon) {
    case TV16Icon::Video:
        canvas.Rectangle({12, 20, 64, 76}, NoFill, pen);
        canvas.Polyline({{64, 40}, {84, 28}, {84, 68}, {64, 56}}, pen);
        break;
    case TV16Icon::Camera:
        canvas.RoundRect({12, 24, 84, 80}, 6, NoFill, pen);
        canvas.Ellipse({36, 40, 60, 64}, NoFill, pen);
        canvas.Polyline({{32, 24}, {40, 12}, {56, 12}, {64, 24}}, pen);
        break;
    case TV16Icon::Gear:
        circle(16);
        for (int ray = 0; ray < 8; ++ray) {
            // Eight rays, 45 degrees apart. Ray 1 runs from (69, 69) to (78, 78).
            const double angle = ray * std::numbers::pi / 4;
            const auto at = [angle](int radius) {
                return TPoint{48 + Round(std::cos(angle) * radius), 48 + Round(std::sin(angle) * radius)};
            };
            canvas.Line(at(29), at(43), pen);
        }
        break;
    case TV16Icon::Record:
        circle(36);
        circle(16);
        break;
    case TV16Icon::Broadcast:
        circle(8);
        for (const TRect wave : {TRect{24, 20, 72, 76}, TRect{8, 4, 88, 92}}) {
            // The end points only give the directions in which an arc begins and ends, so the same
            // ones serve both ellipses.
            canvas.Arc(wave, {68, 68}, {68, 28}, pen);
            canvas.Arc(wave, {28, 28}, {28, 68}, pen);
        }
        break;
    case TV16Icon::Folder:
        canvas.Polyline({{12, 24}, {40, 24}, {48, 32}, {84, 32}, {84, 80}, {12, 80}, {12, 24}}, pen);
        break;
    case TV16Icon::Pointer:
        canvas.Polyline({{16, 12}, {80, 60}, {52, 64}, {40, 88}, {16, 12}}, pen);
        break;
    case TV16Icon::Clock:
        circle(36);
        canvas.Polyline({{48, 24}, {48, 48}, {64, 56}}, pen);
        break;
    case TV16Icon::Keyboard:
        canvas.RoundRect({8, 20, 88, 76}, 6, NoFill, pen);
        for (const int y : {36, 52}) {
            for (const int x : {24, 40, 56, 72})
                canvas.Line({x, y}, {x + 4, y}, pen);
        }
        canvas.Line({32, 64}, {64, 64}, pen);
        break;
    case TV16Icon::About:
        circle(32);
        canvas.Line({48, 40}, {48, 64}, pen);
        canvas.Line({48, 24}, {48, 28}, pen);
        break;
    }
}

// On a transparent ground, like a picture from a file, so that both are scaled and cached alike.
TBitmap RenderStrokes(TV16Icon icon, TColor color)
{
    TBitmap picture{96, 96};
    TCanvas canvas{picture};
    // The strokes serve as a mask: exactly white pixels take the icon's colour and the rest become
    // 0. Drawing in white keeps this test the same for every colour.
    DrawStrokes(canvas, icon, {White, 6});
    for (TPixel& pixel : picture.Pixels())
        pixel = ToColor(pixel) == White ? ToPixel(color) : 0;
    return picture;
}

// The colour must be in StateNames, or at() throws. The reference stays good until
// ClearIconCaches, as a map does not move its entries.
const TBitmap& LoadNavIconSource(TV16Icon icon, TColor color)
{
    constexpr int LargestFile = 4096;
    const auto [source, isNew] = sources.try_emplace({icon, color});
    if (isNew) {
        // The enumerator's number is part of the file name: Camera in the accent colour is
        // "nav-1-blue.png". Reordering TV16Icon would therefore match icons with the wrong files.
        const auto file = Format("assets\\ui\\nav-{}-{}.png", int(icon), StateNames.at(color));
        try {
            source->second = LoadImageFile(JoinPath(GetAppRootDir(), file), LargestFile);
            Premultiply(source->second);
        } catch (const EUserError&) {
            // The pictures are optional: the strokes serve.
        }
    }
    return source->second;
}

TBitmap RenderIcon(TV16Icon icon, TColor color, TSize size)
{
    if (icon != TV16Icon::About && StateNames.contains(color) &&
        std::max(size.Width, size.Height) <= LargestPictureIcon) {
        if (const TBitmap& source = LoadNavIconSource(icon, color); !source.IsEmpty())
            return ReduceBitmap(source, size);
    }
    return ReduceBitmap(RenderStrokes(icon, color), size);
}

void TrimScaledIcons()
{
    constexpr size_t MostIcons = 256, MostBytes = 4 << 20;
    size_t bytes = 0;
    for (const auto& entry : scaledIcons)
        bytes += entry.Picture.Pixels().size_bytes();
    // The newest entry stays even if it alone is over the limit, because GetScaledIcon is about to
    // return a reference to it. At four bytes a pixel, four icons of 512 by 512 just fit.
    while (scaledIcons.size() > 1 && (scaledIcons.size() > MostIcons || bytes > MostBytes)) {
        bytes -= scaledIcons.front().Picture.Pixels().size_bytes();
        scaledIcons.pop_front();
    }
}

const TBitmap& GetScaledIcon(TV16Icon icon, TColor color, TSize size)
{
    const auto found = std::ranges::find_if(scaledIcons, [&](const TScaledIcon& entry) {
        return entry.Icon == icon && entry.Color == color && entry.Picture.Size() == size;
    });
    if (found != scaledIcons.end()) {
        // Splicing relinks the entry without copying its bitmap. Either way the wanted icon is now
        // last, where the return finds it; a later call may trim it, so the reference is for
        // immediate use.
        scaledIcons.splice(scaledIcons.end(), scaledIcons, found);
    } else {
        scaledIcons.push_back({icon, color, RenderIcon(icon, color, size)});
        TrimScaledIcons();
    }
    return scaledIcons.back().Picture;
}

} // namespace

void DrawV16Icon(TCanvas& canvas, const TRect& rect, TV16Icon icon, TColor color)
{
    if (!rect.IsEmpty())
        canvas.Blend(rect.TopLeft(), GetScaledIcon(icon, color, rect.Size()));
}

void ClearIconCaches()
{
    // Both must go: scaled icons left behind would go on showing the old pictures.
    scaledIcons.clear();
    sources.clear();
}
