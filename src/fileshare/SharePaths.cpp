#include "fileshare/SharePaths.h"

#include "fileshare/BidiText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

using namespace std::literals;

namespace {

// Windows finds these in every folder, whatever extension follows.
bool IsDeviceName(std::string_view name)
{
    constexpr std::array Devices{"CON"sv, "PRN"sv, "AUX"sv, "NUL"sv, "CONIN$"sv, "CONOUT$"sv};
    constexpr std::array PortNumbers{"1"sv, "2"sv, "3"sv, "4"sv, "5"sv, "6"sv,
                                     "7"sv, "8"sv, "9"sv, "¹"sv, "²"sv, "³"sv};
    auto stem = name.substr(0, name.find('.'));
    stem = stem.substr(0, stem.find_last_not_of(' ') + 1);
    for (const auto port : {"COM"sv, "LPT"sv}) {
        if (StartsWithText(stem, port))
            return std::ranges::count(PortNumbers, stem.substr(port.size())) != 0;
    }
    return std::ranges::any_of(Devices, [stem](auto device) { return SameText(stem, device); });
}

bool IsPlainName(std::string_view name)
{
    return name.find_first_of(":\\\0"sv) == name.npos && !IsDeviceName(name);
}

bool HasReparsePoint(std::string_view path, size_t rootLength)
{
    for (size_t end = 0; end != path.npos;) {
        end = path.find('\\', end + 1);
        const auto prefix = WithoutTrailingSeparator(path.substr(0, end == path.npos ? end : end + 1));
        const DWORD attributes = GetFileAttributesW(Widen(prefix).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            // Nothing lies below a missing folder. Above the root, "\\server" is missing and yet has shares.
            if (end >= rootLength && GetLastError() == ERROR_PATH_NOT_FOUND)
                return false;
        } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<TSharedPath> ResolveInsideRoot(std::string_view root, std::string_view relative)
{
    if (root.empty() || !IsValidUtf8(relative) || !std::ranges::all_of(Split(relative, '/'), IsPlainName))
        return std::nullopt;
    const auto base = WithTrailingSeparator(FullPath(root));
    auto full = FullPath(base + ReplaceAll(relative, "/", "\\"));
    const auto asFolder = WithTrailingSeparator(full);
    if (!StartsWithText(asFolder, base))
        return std::nullopt;

    auto names = Split(std::string_view{asFolder}.substr(base.size()), '\\');
    std::erase(names, "");
    // Opening the path trims its names once more, which must not turn one into "..".
    const auto isDotsAndBlanks = [](const std::string& name) { return name.find_first_not_of(". ") == name.npos; };
    if (std::ranges::any_of(names, isDotsAndBlanks) || HasReparsePoint(full, base.size()))
        return std::nullopt;
    return TSharedPath{std::move(full), Join(names, "/")};
}

bool IsOpenedInsideRoot(HANDLE file, std::string_view root)
{
    // On a mapped or substituted drive, or under a short name, the root's own final path is not the one chosen.
    const TUniqueHandle folder{CreateFileW(Widen(root).c_str(), 0,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    const auto rootPath = folder ? FinalPathOf(folder.get()) : std::nullopt;
    const auto filePath = FinalPathOf(file);
    return rootPath && filePath && StartsWithText(*filePath, WithTrailingSeparator(*rootPath));
}

bool FitsPathLimit(std::string_view full, bool isFolder)
{
    constexpr size_t ListingPattern = 2; // "\*"
    return Widen(full).size() + (isFolder ? ListingPattern : 0) < MAX_PATH;
}

bool IsListed(const TFolderEntry& entry, std::string_view folder)
{
    return !entry.Name.starts_with('.') && !(entry.Attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           IsPlainName(entry.Name) && FitsPathLimit(JoinPath(folder, entry.Name), entry.IsFolder());
}

bool IsServed(const TSharedPath& path)
{
    const auto isDotName = [](const std::string& name) { return name.starts_with('.'); };
    return !std::ranges::any_of(Split(path.Relative, '/'), isDotName) &&
           FitsPathLimit(path.Full, FolderExists(path.Full));
}

bool ValidUploadName(std::string_view name)
{
    constexpr size_t LongestName = 255; // In UTF-16 units, as file systems count.
    return !name.empty() && !name.starts_with('.') && !name.ends_with('.') && !name.ends_with(' ') &&
           name.find("..") == name.npos && name.find_first_of(R"("*/:<>?\|)") == name.npos &&
           std::ranges::none_of(name, [](unsigned char c) { return c < ' '; }) && Widen(name).size() <= LongestName &&
           !HasBidiControl(name);
}
