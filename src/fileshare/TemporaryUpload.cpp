#include "fileshare/TemporaryUpload.h"

#include "fileshare/SharePaths.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"
#include "settings/FileRecords.h"

namespace {

constexpr auto Section = "share-uploads";
constexpr std::string_view NamePrefix = ".upload-";
constexpr std::string_view NameSuffix = ".part";
constexpr size_t TokenLength = 32;

bool IsTemporaryUploadName(std::string_view name)
{
    return name.size() == NamePrefix.size() + TokenLength + NameSuffix.size() && name.starts_with(NamePrefix) &&
           name.ends_with(NameSuffix) &&
           name.substr(NamePrefix.size(), TokenLength).find_first_not_of("0123456789abcdef") == name.npos;
}

// True when the file is gone.
bool EnsureDeleted(const std::string& path)
{
    return TryDeleteFile(path) || !FileExists(path);
}

// True when the record is no longer needed.
bool RemoveOrphan(const TJson& record)
{
    const auto path = RecordedPath(record);
    const auto name = FileNameOf(path);
    const auto inRoot =
        IsTemporaryUploadName(name) ? ResolveInsideRoot(RecordedPath(record, "root"), name) : std::nullopt;
    return !inRoot || !SameText(inRoot->Full, path) || EnsureDeleted(path);
}

} // namespace

TTemporaryUpload::TTemporaryUpload(std::string root)
    : m_root(std::move(root)), m_path(JoinPath(m_root, Format("{}{}{}", NamePrefix, NewAccessToken(), NameSuffix)))
{
    AddFileRecord(Section, m_path, {{"root", MakeStoredPath(m_root)}});
    try {
        // Not FILE_ATTRIBUTE_TEMPORARY: the finished file would keep it.
        m_file = OpenFileHandle(m_path, GENERIC_WRITE, 0, CREATE_NEW);
    } catch (const ESystemError&) {
        Discard();
        throw;
    }
}

void TTemporaryUpload::Write(std::string_view bytes)
{
    DWORD written = 0;
    CheckWin32(WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    if (written != bytes.size())
        throw ESystemError(ERROR_WRITE_FAULT);
}

void TTemporaryUpload::FlushAndClose()
{
    CheckWin32(FlushFileBuffers(m_file.get()));
    m_file.reset();
}

bool TTemporaryUpload::MoveTo(std::string_view path)
{
    return MoveFileW(Widen(m_path).c_str(), Widen(path).c_str());
}

void TTemporaryUpload::Discard() noexcept
{
    m_file.reset();
    try {
        if (EnsureDeleted(m_path))
            RemoveFileRecord(Section, m_path);
    } catch (const std::exception&) {
        // A record without its file is harmless, and the next start drops it.
    }
}

void RemoveOrphanedUploads()
{
    auto section = ReadConfigSectionObject(Section);
    auto& files = section["files"];
    if (files.is_array() && std::erase_if(files.get_ref<TJson::array_t&>(), RemoveOrphan) != 0)
        WriteConfigSection(Section, section);
}
