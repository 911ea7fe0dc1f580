/*
 * Draws pictures fitted to an area, and tiles that show one above a name. The store reads a file
 * at the first request and keeps either the picture or the error text, plus a scaled copy for each
 * size drawn, so repainting does not go back to the disk. It does not try a failed file again. A
 * tile shows a text in place of its picture when it is marked unavailable or the picture cannot be
 * read.
 */
#include "pointers/CursorTile.h"

#include "forms/ImageFiles.h"
#include "platform/Errors.h"
#include "pointers/CursorFiles.h"
#include "pointers/CursorThemes.h"
#include "uikit/V16Style.h"

namespace {

TBitmap Scaled(const TBitmap& source, int side)
{
    // The longer side gets the wanted length: 80 x 40 at a side of 32 becomes 32 x 16. The minimum
    // of 1 keeps a very thin picture from losing a side.
    const int longest = std::max(source.Width(), source.Height());
    const TSize size{std::max(1, MulDiv(source.Width(), side, longest)),
                     std::max(1, MulDiv(source.Height(), side, longest))};
    // Premultiply changes its argument, so the cached source is cloned. ResamplePicture works on
    // straight alpha and therefore has to come first.
    TBitmap picture = side > longest ? ResamplePicture(source, size) : source.Clone();
    Premultiply(picture);
    return ReduceBitmap(picture, size);
}

} // namespace

const TBitmap* TCursorPictures::Source(const std::string& path)
{
    auto found = m_sources.find(path);
    if (found == m_sources.end()) {
        std::variant<TBitmap, std::string> source;
        try {
            source = LoadThemePicture(path);
        } catch (const EUserError& error) {
            source = error.what(); // The page shows it.
        }
        found = m_sources.emplace(path, std::move(source)).first;
    }
    return std::get_if<TBitmap>(&found->second);
}

std::optional<std::string> TCursorPictures::Problem(const std::string& path)
{
    if (Source(path))
        return std::nullopt;
    // Source has just made sure of the entry, and without a picture it holds the text.
    return std::get<std::string>(m_sources.at(path));
}

bool TCursorPictures::Draw(TCanvas& canvas, const TRect& area, const std::string& path)
{
    const TBitmap* source = Source(path);
    if (!source)
        return false;
    const int side = std::min(area.Width(), area.Height());
    TBitmap& picture = m_scaled[{path, side}];
    // The lookup adds an empty bitmap for a new pair of path and side; it is filled here once.
    if (picture.IsEmpty())
        picture = Scaled(*source, side);
    canvas.Blend(CenteredIn(area, picture.Size()).TopLeft(), picture);
    return true;
}

TCursorTile::TCursorTile(TWinControl& parent, TCursorPictures& pictures, const TTileLayout& layout,
                         const std::string& name)
    : TV16Card(parent), m_pictures(pictures), m_layout(layout)
{
    SetText(name);
    SetFontHeight(layout.FontHeight);
}

void TCursorTile::SetPicture(const std::string& path)
{
    // The page sets all role tiles at every selection, so only a new path causes a repaint.
    if (std::exchange(m_path, path) != path)
        Invalidate();
}

void TCursorTile::SetUnavailable(bool unavailable)
{
    if (std::exchange(m_unavailable, unavailable) != unavailable)
        Invalidate();
}

void TCursorTile::Paint(TCanvas& canvas)
{
    TV16Card::Paint(canvas);
    constexpr UINT OneLine = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    canvas.Text({0, Scale(m_layout.NameTop), Width(), Height()}, Text(), m_unavailable ? V16::SecondaryText : V16::Text,
                OneLine);
    if (m_path.empty())
        return;
    const TRect pictureArea = Box(0, Scale(m_layout.PictureTop), Width(), Scale(m_layout.PictureSide));
    // The mark belongs to the whole theme, so the text appears even where this one picture could
    // be drawn.
    if (m_unavailable || !m_pictures.Draw(canvas, pictureArea, m_path))
        canvas.Text(pictureArea, "不可用", V16::SecondaryText, OneLine | DT_VCENTER);
}
