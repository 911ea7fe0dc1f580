#include "pointers/CursorTile.h"

#include "forms/ImageFiles.h"
#include "pointers/CursorFiles.h"
#include "uikit/V16Style.h"

namespace {

TBitmap LoadScaled(const std::string& path, int side)
{
    TBitmap picture = LoadImageFile(path);
    const int longest = std::max(picture.Width(), picture.Height());
    const TSize size{std::max(1, MulDiv(picture.Width(), side, longest)),
                     std::max(1, MulDiv(picture.Height(), side, longest))};
    if (side > longest)
        picture = ResamplePicture(picture, size);
    Premultiply(picture);
    return ReduceBitmap(picture, size);
}

} // namespace

void TCursorPictures::Draw(TCanvas& canvas, const TRect& area, const std::string& path)
{
    const int side = std::min(area.Width(), area.Height());
    TBitmap& picture = m_scaled[{path, side}];
    if (picture.IsEmpty())
        picture = LoadScaled(path, side);
    canvas.Blend(CenteredIn(area, picture.Size()).TopLeft(), picture);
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
    if (std::exchange(m_path, path) != path)
        Invalidate();
}

void TCursorTile::Paint(TCanvas& canvas)
{
    TV16Card::Paint(canvas);
    canvas.Text({0, Scale(m_layout.NameTop), Width(), Height()}, Text(), V16::Text,
                DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (!m_path.empty())
        m_pictures.Draw(canvas, Box(0, Scale(m_layout.PictureTop), Width(), Scale(m_layout.PictureSide)), m_path);
}
