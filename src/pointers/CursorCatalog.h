// The themes under "assets\cursors": their manifest and their pictures.
#pragma once

#include "pointers/CursorRoles.h"

#include <string>
#include <vector>

enum class TCursorCategory { All, Pets, Sweet, Pixel };

struct TCursorTheme {
    int Id = 0; // The number of its folder.
    std::string Name;
    TPerRole<TPoint> Hotspots;

    bool IsIn(TCursorCategory category) const;
    std::string ImagePath(int role) const;
    // What turns in an animated role, which may be missing, and what it turns over.
    std::string SymbolPath(int role) const;
    std::string BasePath() const;
};

// In the manifest's order. Throws when it is missing or invalid.
std::vector<TCursorTheme> LoadCursorThemes();
