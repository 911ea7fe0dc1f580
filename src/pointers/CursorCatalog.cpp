#include "pointers/CursorCatalog.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Json.h"
#include "settings/AppPaths.h"

namespace {

constexpr int FirstSweetId = 10, FirstPixelId = 18;

std::string ThemesFolder()
{
    return GetAppRootDir() + "\\assets\\cursors";
}

std::string ManifestPath()
{
    return ThemesFolder() + "\\manifest.json";
}

void CheckManifest(bool valid)
{
    if (!valid)
        throw EUserError(Format("光标主题清单 {} 格式无效", ManifestPath()));
}

TCursorTheme ReadTheme(const TJson& entry, int index)
{
    TCursorTheme theme{.Id = JsonInt(entry, "id", index), .Name = JsonString(entry, "name")};
    const TJson& roles = JsonMember(entry, "roles");
    CheckManifest(roles.is_array() && roles.size() >= RoleCount);
    for (int role = 0; role < RoleCount; ++role) {
        const TJson& hotspot = JsonMember(roles[role], "hotspot");
        CheckManifest(hotspot.is_array() && hotspot.size() >= 2 && hotspot[0].is_number() && hotspot[1].is_number());
        theme.Hotspots[role] = {Round(hotspot[0].get<double>()), Round(hotspot[1].get<double>())};
    }
    return theme;
}

} // namespace

bool TCursorTheme::IsIn(TCursorCategory category) const
{
    using enum TCursorCategory;
    return category == All || category == (Id < FirstSweetId ? Pets : Id < FirstPixelId ? Sweet : Pixel);
}

std::string TCursorTheme::ImagePath(int role) const
{
    return Format("{}\\{}\\{:02}.png", ThemesFolder(), Id, role);
}

std::string TCursorTheme::SymbolPath(int role) const
{
    return Format("{}\\{}\\{:02}-symbol.png", ThemesFolder(), Id, role);
}

std::string TCursorTheme::BasePath() const
{
    return Format("{}\\{}\\role-base.png", ThemesFolder(), Id);
}

std::vector<TCursorTheme> LoadCursorThemes()
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(ManifestPath());
    } catch (const ESystemError& error) {
        throw EUserError(Format("光标主题清单 {} 无法读取：{}", ManifestPath(), error.what()));
    }
    const auto manifest = ParseJson(bytes);
    CheckManifest(manifest && manifest->is_array());
    std::vector<TCursorTheme> themes;
    for (const TJson& entry : *manifest)
        themes.push_back(ReadTheme(entry, static_cast<int>(themes.size())));
    return themes;
}
