#include "settings/ConfigFile.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "platform/Text.h"

namespace {

constexpr DWORD LockTimeoutMs = 30'000;

std::wstring LockName(const std::string& path)
{
    auto lower = Widen(FullPath(path));
    CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    const std::string_view bytes{reinterpret_cast<const char*>(lower.data()), lower.size() * sizeof(wchar_t)};
    return Widen(Format("Local\\Vendrel.Config.{:016X}", Fnv1a64(bytes)));
}

std::optional<std::string> ReadIfPresent(const std::string& path)
{
    // Opening decides, not the attributes: those cannot be read either when access is denied.
    try {
        return ReadFileBytes(path, "配置文件读取不完整");
    } catch (const ESystemError& error) {
        if (error.Code() == ERROR_FILE_NOT_FOUND || error.Code() == ERROR_PATH_NOT_FOUND || FolderExists(path))
            return std::nullopt;
        throw;
    }
}

bool Copy(const std::string& from, const std::string& to, bool overwrite)
{
    const auto source = Widen(from), target = Widen(to);
    return CopyFileW(source.c_str(), target.c_str(), !overwrite);
}

void BackupCorruptFile(const std::string& path, std::string_view bytes)
{
    Copy(path, Format("{}.corrupt-{:016X}", path, Fnv1a64(bytes)), false);
}

bool HasSoundBackup(const std::string& path)
{
    try {
        return LoadJsonObjectFile(BackupPathOf(path)).has_value();
    } catch (const EUserError&) {
        return false; // The save itself has succeeded; an unreadable backup must not say otherwise.
    }
}

} // namespace

TConfigLock LockConfigFile(const std::string& path)
{
    TUniqueHandle mutex{CheckWin32(CreateMutexW(nullptr, FALSE, LockName(path).c_str()))};
    switch (WaitForSingleObject(mutex.get(), LockTimeoutMs)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: // Saves are atomic, so a dead owner left a whole file.
        return TConfigLock{std::move(mutex)};
    case WAIT_TIMEOUT:
        throw EUserError("配置文件正被其他进程使用，请稍后重试");
    default:
        ThrowLastError();
    }
}

std::string DecodeConfigText(std::string_view bytes)
{
    constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(Utf8Mark))
        return std::string{bytes.substr(Utf8Mark.size())};
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    if (!bigEndian && !bytes.starts_with("\xFF\xFE"))
        return std::string{bytes};
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += MAKEWORD(bytes[i + bigEndian], bytes[i + !bigEndian]);
    return Narrow(text);
}

std::string ReadConfigText(const std::string& path)
{
    return DecodeConfigText(ReadIfPresent(path).value_or(""));
}

std::optional<TJson> LoadJsonFile(const std::string& path)
{
    return ParseJson(ReadConfigText(path));
}

std::optional<TJson> LoadJsonObjectFile(const std::string& path)
{
    const auto bytes = ReadIfPresent(path);
    if (!bytes)
        return std::nullopt;
    if (auto value = ParseJson(DecodeConfigText(*bytes)); value && value->is_object())
        return value;
    BackupCorruptFile(path, *bytes);
    return std::nullopt;
}

std::string BackupPathOf(const std::string& path)
{
    return path + ".bak";
}

TJson NewConfigRoot()
{
    return {{"schemaVersion", 1}};
}

void SaveJsonFileAtomic(const std::string& path, const TJson& root)
{
    constexpr int Indent = 2;
    const auto temporary = path + ".tmp";
    ForceFolders(FolderOf(path));
    const TScopeExit removeTemporary{[&] { TryDeleteFile(temporary); }};
    WriteFileBytes(temporary, DumpJson(root, Indent), "配置文件写入不完整");
    if (const auto written = LoadJsonFile(temporary); !written || !written->is_object())
        throw EUserError("配置写入验证失败");

    if (LoadJsonObjectFile(path))
        CheckWin32(Copy(path, BackupPathOf(path), true));
    CheckWin32(
        MoveFileExW(Widen(temporary).c_str(), Widen(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    if (!HasSoundBackup(path))
        Copy(path, BackupPathOf(path), true);
}

std::string NormalizeSectionName(std::string_view name)
{
    return std::string{SameText(name, "media-library") || SameText(name, "mediaLibrary") ? "mediaLibrary" : name};
}
