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

// No dot file, and a name that Windows opens as it stands. It drops a last dot or blank, so that a name made by
// another system with one is reached by no path, and the one that looks like it without is reached in its stead.
bool IsShareableName(std::string_view name)
{
    return IsPlainName(name) && !name.starts_with('.') && !name.ends_with('.') && !name.ends_with(' ');
}

// As the file system compares names: in every script, and regardless of case.
bool SameFileName(std::string_view a, std::string_view b)
{
    const auto wideA = Widen(a), wideB = Widen(b);
    return CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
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
    if (root.empty() || !IsValidUtf8(relative))
        return std::nullopt;
    // Opening the path trims its names once more, which must not turn one into "..".
    const auto isDotsAndBlanks = [](std::string_view name) { return name.find_first_not_of(". ") == name.npos; };
    // The names are kept as they were sent, so that what Windows opens can be held against them.
    std::vector<std::string> names;
    for (auto& name : Split(relative, '/')) {
        if (!IsPlainName(name))
            return std::nullopt;
        if (name == "..") {
            if (names.empty())
                return std::nullopt;
            names.pop_back();
        } else if (!name.empty() && name != ".") {
            if (isDotsAndBlanks(name))
                return std::nullopt;
            names.push_back(std::move(name));
        }
    }
    const auto base = WithTrailingSeparator(FullPath(root));
    auto full = base + Join(names, "\\");
    if (!names.empty() && relative.ends_with('/'))
        full += '\\'; // Names a folder, and opens nothing else.
    if (!StartsWithText(WithTrailingSeparator(FullPath(full)), base) || HasReparsePoint(full, base.size()))
        return std::nullopt;
    return TSharedPath{std::move(full), Join(names, "/")};
}

bool IsOpenedAsNamed(HANDLE opened, const TSharedPath& path, std::string_view root)
{
    // On a mapped or substituted drive, or under a short name, the root's own final path is not the one chosen.
    const TUniqueHandle folder{CreateFileW(Widen(root).c_str(), 0,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    const auto rootPath = folder ? FinalPathOf(folder.get()) : std::nullopt;
    const auto openedPath = FinalPathOf(opened);
    if (!rootPath || !openedPath)
        return false;
    const auto named = WithTrailingSeparator(*rootPath) + ReplaceAll(path.Relative, "/", "\\");
    return SameFileName(path.Relative.empty() ? WithTrailingSeparator(*openedPath) : *openedPath, named);
}

bool FitsPathLimit(std::string_view full, bool isFolder)
{
    constexpr size_t ListingPattern = 2; // "\*"
    return Widen(WithoutTrailingSeparator(full)).size() + (isFolder ? ListingPattern : 0) < MAX_PATH;
}

bool IsListed(const TFolderEntry& entry, std::string_view folder)
{
    return IsShareableName(entry.Name) && !(entry.Attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           FitsPathLimit(JoinPath(folder, entry.Name), entry.IsFolder());
}

bool HasShareableNames(const TSharedPath& path)
{
    return path.Relative.empty() || std::ranges::all_of(Split(path.Relative, '/'), IsShareableName);
}

bool ValidUploadName(std::string_view name)
{
    constexpr size_t LongestName = 255; // In UTF-16 units, as file systems count.
    return !name.empty() && !name.starts_with('.') && !name.ends_with('.') && !name.ends_with(' ') &&
           name.find("..") == name.npos && name.find_first_of(R"("*/:<>?\|)") == name.npos &&
           std::ranges::none_of(name, [](unsigned char c) { return c < ' '; }) && Widen(name).size() <= LongestName &&
           !HasBidiControl(name);
}
