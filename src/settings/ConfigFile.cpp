#include "settings/ConfigFile.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

constexpr std::chrono::milliseconds LockTimeout{30'000};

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

// Written as the file is, so that a crash while one of them is being written leaves the other whole.
void WriteBackup(const std::string& path, std::string_view bytes)
{
    TFileReplacement backup{BackupPathOf(path), TFileReplacement::TNaming::Fixed};
    backup.Write(bytes, "配置文件写入不完整");
    backup.Commit();
}

void BackupCorruptFile(const std::string& path, std::string_view bytes)
{
    const auto copy = Format("{}.corrupt-{:016X}", path, Fnv1a64(bytes));
    CopyFileW(Widen(path).c_str(), Widen(copy).c_str(), TRUE); // One copy of each content is enough.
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
    // Saves are atomic, so a holder that died left a whole file.
    if (auto lock = WaitForNamedMutex(PathLockName("Local\\Vendrel.Config.", FullPath(path)), LockTimeout))
        return std::move(*lock);
    throw EUserError("配置文件正被其他进程使用，请稍后重试");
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
    const std::string text = DumpJson(root, Indent);
    ForceFolders(FolderOf(path));
    TFileReplacement next{path, TFileReplacement::TNaming::Fixed};
    next.Write(text, "配置文件写入不完整");
    next.Finish();
    if (const auto written = LoadJsonFile(next.TemporaryPath()); !written || !written->is_object())
        throw EUserError("配置写入验证失败");

    if (LoadJsonObjectFile(path))
        WriteBackup(path, ReadFileBytes(path, "配置文件读取不完整"));
    next.Commit();
    if (!HasSoundBackup(path)) {
        try {
            WriteBackup(path, text);
        } catch (const EUserError&) {
            // The save itself has succeeded, and the next one tries again.
        }
    }
}

std::string NormalizeSectionName(std::string_view name)
{
    return std::string{SameText(name, "media-library") || SameText(name, "mediaLibrary") ? "mediaLibrary" : name};
}
