// The pictures of the cursor page: a cache of them, and the card that shows one above its name.
#pragma once

#include "uikit/V16Card.h"

#include <map>
#include <variant>

// Each file is read, and scaled to each size, once. One that cannot be read is not shown, and says why.
class TCursorPictures {
public:
    // Nothing when the picture can be read.
    std::optional<std::string> Problem(const std::string& path);
    // As large as fits, in the middle of the area. False when it cannot be read.
    bool Draw(TCanvas& canvas, const TRect& area, const std::string& path);

private:
    const TBitmap* Source(const std::string& path);

    std::map<std::string, std::variant<TBitmap, std::string>> m_sources; // A picture, or why there is none.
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
    // Said where the picture would be, which is also what a picture that cannot be read shows.
    void SetUnavailable(bool unavailable);

private:
    void Paint(TCanvas& canvas) override;

    TCursorPictures& m_pictures;
    TTileLayout m_layout;
    std::string m_path;
    bool m_unavailable = false;
};
