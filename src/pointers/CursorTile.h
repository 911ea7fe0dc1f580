// The pictures of the cursor page: a cache of them, and the card that shows one above its name.
#pragma once

#include "uikit/V16Card.h"

#include <map>

// Each file is read, and scaled to each size, once.
class TCursorPictures {
public:
    // As large as fits, in the middle of the area.
    void Draw(TCanvas& canvas, const TRect& area, const std::string& path);

private:
    std::map<std::pair<std::string, int>, TBitmap> m_scaled;
};

// In design values.
struct TTileLayout {
    int PictureTop, PictureSide, NameTop, FontHeight;
};

// Its Text is the name.
class TCursorTile : public TV16Card {
public:
    TCursorTile(TWinControl& parent, TCursorPictures& pictures, const TTileLayout& layout, const std::string& name);

    void SetPicture(const std::string& path);

private:
    void Paint(TCanvas& canvas) override;

    TCursorPictures& m_pictures;
    TTileLayout m_layout;
    std::string m_path;
};
