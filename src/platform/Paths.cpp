#include "platform/Paths.h"

#include "platform/Errors.h"
#include "platform/Text.h"

#include <windows.h>

namespace {

constexpr std::string_view Separators = "\\/";
constexpr DWORD LongestPath = 32768;

bool EndsInSeparator(std::string_view path)
{
    return !path.empty() && Separators.find(path.back()) != Separators.npos;
}

} // namespace

std::string JoinPath(std::string_view folder, std::string_view name)
{
    return WithTrailingSeparator(folder).append(name);
}

std::string FolderOf(std::string_view path)
{
    return WithoutTrailingSeparator(path.substr(0, path.find_last_of(Separators) + 1));
}

std::string FileNameOf(std::string_view path)
{
    return std::string{path.substr(path.find_last_of(Separators) + 1)};
}

std::string ExtensionOf(std::string_view path)
{
    const auto name = FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == name.npos ? std::string{} : name.substr(dot);
}

std::string WithoutExtension(std::string_view path)
{
    return std::string{path.substr(0, path.size() - ExtensionOf(path).size())};
}

std::string WithTrailingSeparator(std::string_view folder)
{
    return std::string{folder} + (EndsInSeparator(folder) ? "" : "\\");
}

std::string WithoutTrailingSeparator(std::string_view folder)
{
    while (EndsInSeparator(folder) && !(folder.size() == 3 && folder[1] == ':'))
        folder.remove_suffix(1);
    return std::string{folder};
}

std::string FullPath(std::string_view path)
{
    const auto wide = Widen(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = CheckWin32(GetFullPathNameW(wide.c_str(), full.size(), full.data(), nullptr));
        const bool fits = length < full.size();
        full.resize(length);
        if (fits)
            return Narrow(full);
    }
}

std::string ProgramPath()
{
    std::wstring path(LongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), LongestPath);
    CheckWin32(length != 0 && length < LongestPath);
    return Narrow({path.data(), length});
}

std::string ProgramFolder()
{
    return FolderOf(ProgramPath());
}

std::string EnvironmentValue(std::string_view name)
{
    std::wstring value(LongestPath, L'\0');
    const DWORD length = GetEnvironmentVariableW(Widen(name).c_str(), value.data(), LongestPath);
    return Narrow({value.data(), length < LongestPath ? length : 0});
}
