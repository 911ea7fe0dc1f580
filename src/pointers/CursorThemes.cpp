/*
 * Keeps the user's choice of theme, size and hotspots and turns it into system cursors.
 * Construction reads the themes, then the saved choice, and applies it if it was enabled. Each
 * change of the choice passes through SetChoice, so MakeCursor finds its numbers in range.
 * MakeCursor writes a cursor file next to the configuration and loads it back as a handle, for the
 * system or for a preview.
 */
#include "pointers/CursorThemes.h"

#include "forms/ImageFiles.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "pointers/CursorFiles.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"

namespace {

constexpr int AssetVersion = 2; // Since when the stored hotspots are real ones.

std::string BuildRoleCursor(const TCursorTheme& theme, int role, TCursorShape shape, bool animated)
{
    const TBitmap picture = LoadThemePicture(theme.ImagePath(role));
    if (!animated)
        return BuildStaticCursor(picture, shape);
    // Without a symbol, the role's own picture is the base under an empty bitmap. The result is
    // still an animated file, as the extension chosen in MakeCursor says.
    if (!FileExists(theme.SymbolPath(role)))
        return BuildAnimatedCursor(picture, {}, picture.Size(), shape);
    return BuildAnimatedCursor(LoadThemePicture(theme.BasePath()), LoadThemePicture(theme.SymbolPath(role)),
                               picture.Size(), shape);
}

std::string DataPath(std::string_view name)
{
    return JoinPath(FolderOf(GetConfigFilePath()), name);
}

} // namespace

TBitmap LoadThemePicture(const std::string& path)
{
    try {
        return LoadImageFile(path);
    } catch (const EUserError& error) {
        throw EUserError(Format("光标图片 {} 无法读取：{}", path, error.what()));
    }
}

TCursorManager::TCursorManager()
{
    // A damaged theme file turns the themes off for this run; the rest of the program does not depend on them.
    try {
        m_themes = LoadCursorThemes();
    } catch (const EUserError& error) {
        m_problem = error.what();
    }
    // Must follow the themes: the saved index is clamped to their number, and the selected one
    // supplies the default hotspots.
    Load();
    if (m_enabled && !m_themes.empty()) {
        try {
            Apply();
        } catch (const EUserError& error) {
            m_problem = error.what(); // The system's cursors stay, and the choice stays enabled for the next run.
        }
    }
}

void TCursorManager::SetChoice(TCursorChoice choice)
{
    // Without themes the upper bound is -1, below the lower one, which std::clamp does not allow;
    // this order of min and max gives 0. With 3 themes, 7 becomes 2.
    choice.Selected = std::max(0, std::min(choice.Selected, static_cast<int>(m_themes.size()) - 1));
    choice.Scale = std::clamp(choice.Scale, SmallestCursorScale, LargestCursorScale);
    for (TPoint& hotspot : choice.Hotspots)
        hotspot = {std::clamp(hotspot.X, 0, CursorGrid - 1), std::clamp(hotspot.Y, 0, CursorGrid - 1)};
    m_choice = choice;
}

void TCursorManager::SelectTheme(int index)
{
    if (m_themes.empty())
        return;
    TCursorChoice choice = m_choice;
    choice.Selected = std::clamp(index, 0, static_cast<int>(m_themes.size()) - 1);
    // Only the hotspots come from the theme; the scale and the animation setting are the user's
    // and stay.
    choice.Hotspots = m_themes[choice.Selected].Hotspots;
    SetChoice(choice);
}

void TCursorManager::Apply()
{
    if (m_themes.empty())
        throw EUserError("没有可用的光标主题");
    TPerRole<TUniqueCursor> cursors;
    for (int role = 0; role < RoleCount; ++role)
        cursors[role] = MakeCursor(role, DataPath(Format("cursors\\{}", role)));
    m_system.Replace(std::move(cursors));
    // Save writes this flag, so it is set first.
    m_enabled = true;
    Save();
}

void TCursorManager::Disable()
{
    m_system.Restore();
    m_enabled = false;
    Save();
}

TUniqueCursor TCursorManager::MakePreviewCursor(int role) const
{
    // The preview has a file of its own, so trying out a role does not overwrite one of the
    // applied cursors.
    return m_themes.empty() ? TUniqueCursor{} : MakeCursor(role, DataPath("cursor-preview"));
}

void TCursorManager::Load()
{
    const TJson section = ReadConfigSectionObject(CursorSection);
    m_enabled = JsonBool(section, "enabled");
    // Comes first, so that the theme's hotspots are the defaults for the keys read below.
    SelectTheme(JsonInt(section, "selected"));

    TCursorChoice choice = m_choice;
    choice.Scale = JsonInt(section, "scale", choice.Scale);
    choice.Animated = JsonBool(section, "animated", choice.Animated);
    const bool legacy = JsonInt(section, "assetVersion") < AssetVersion;
    for (int role = 0; role < RoleCount; ++role) {
        TPoint& hotspot = choice.Hotspots[role];
        const TPoint stored{JsonInt(section, Format("hotx{}", role), hotspot.X),
                            JsonInt(section, Format("hoty{}", role), hotspot.Y)};
        const int placeholder = CursorRoles[role].LegacyHotspot;
        // In an older section, a pair equal to the placeholder is not taken for a hotspot: for
        // role 0, (2, 2) keeps the theme's point, while (5, 2) replaces it. From version 2 on, (2,
        // 2) counts as well.
        if (!legacy || stored != TPoint{placeholder, placeholder})
            hotspot = stored;
    }
    // Numbers from the file may be out of range until this call clamps them.
    SetChoice(choice);
}

void TCursorManager::Save() const
{
    TJson section{{"selected", m_choice.Selected}, {"assetVersion", AssetVersion}, {"scale", m_choice.Scale},
                  {"animated", m_choice.Animated}, {"enabled", m_enabled},         {"dirty", m_enabled}};
    for (int role = 0; role < RoleCount; ++role) {
        section[Format("hotx{}", role)] = m_choice.Hotspots[role].X;
        section[Format("hoty{}", role)] = m_choice.Hotspots[role].Y;
    }
    WriteConfigSection(CursorSection, section);
}

TUniqueCursor TCursorManager::MakeCursor(int role, const std::string& pathWithoutExtension) const
{
    const bool animated = m_choice.Animated && CursorRoles[role].Animated;
    // From 30 at 75 % to 60 at 150 %, which fits the single byte that CursorFile has for it.
    const int side = Round(CursorGrid * m_choice.Scale / 100.0);
    const std::string path = pathWithoutExtension + (animated ? ".ani" : ".cur");
    ForceFolders(FolderOf(path));
    // The theme is indexed without a check: both callers first make sure that there is one.
    WriteFileBytes(path, BuildRoleCursor(m_themes[m_choice.Selected], role, {side, m_choice.Hotspots[role]}, animated));

    // Reads back the file just written. Without LR_SHARED the handle belongs to the caller, so it
    // goes straight into an owner.
    TUniqueCursor cursor{
        static_cast<HCURSOR>(LoadImageW(nullptr, Widen(path).c_str(), IMAGE_CURSOR, side, side, LR_LOADFROMFILE))};
    if (!cursor)
        throw EUserError(Format("无法加载光标状态 {}", role));
    return cursor;
}
