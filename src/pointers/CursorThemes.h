// The cursor manager: the user's choice of theme, its section of config.json, and applying it. GUI thread only.
#pragma once

#include "pointers/CursorCatalog.h"
#include "platform/Bitmap.h"
#include "pointers/SystemCursors.h"

constexpr int SmallestCursorScale = 75, LargestCursorScale = 150;

// What the user is told before a problem of the themes, wherever it is shown.
constexpr std::string_view CursorThemesUnavailable = "鼠标主题暂不可用：";

// A picture of a theme. A failure names the file: "光标图片 <path> 无法读取：<why>".
TBitmap LoadThemePicture(const std::string& path);

struct TCursorChoice {
    int Selected = 0; // An index into the themes.
    int Scale = 100;  // In percent.
    bool Animated = true;
    TPerRole<TPoint> Hotspots; // On the grid.
};

// An enabled theme is applied from construction to destruction.
class TCursorManager {
public:
    // A theme file that cannot be read does not make it fail: see Problem.
    TCursorManager();

    // Why the themes could not be read, or the chosen one applied, at construction; empty when all went well.
    const std::string& Problem() const { return m_problem; }

    // May be empty.
    const std::vector<TCursorTheme>& Themes() const { return m_themes; }
    bool Enabled() const { return m_enabled; }

    // These change neither the system's cursors nor the file. Every number is clamped to its range.
    const TCursorChoice& Choice() const { return m_choice; }
    void SetChoice(TCursorChoice choice);
    // With the theme's own hotspots.
    void SelectTheme(int index);

    // Installs the choice and saves it as enabled. After a failure to build a cursor, none has been replaced.
    void Apply();
    // Puts the system's cursors back and saves the choice as disabled.
    void Disable();

    // Empty when there is no theme.
    TUniqueCursor MakePreviewCursor(int role) const;

private:
    void Load();
    void Save() const;
    TUniqueCursor MakeCursor(int role, const std::string& pathWithoutExtension) const;

    TSystemCursors m_system; // First: a crash is repaired even when the rest fails.
    std::vector<TCursorTheme> m_themes;
    TCursorChoice m_choice;
    bool m_enabled = false;
    std::string m_problem;
};
