#include "recorder/RecordingJournal.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "recorder/Mp4Fragments.h"
#include "recorder/RecordingLibrary.h"
#include "settings/ConfigStore.h"
#include "settings/FileRecords.h"

#include <algorithm>

namespace {

constexpr auto Section = "recordings-in-progress";
constexpr auto NamePrefix = "录屏-", NameExtension = ".mp4";

bool IsListed(const TRecordingLibrary& library, const std::string& path)
{
    return std::ranges::any_of(library.Items(),
                               [&](const TRecordingEntry& entry) { return SameText(entry.Path, path); });
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "\\server\share" of a path on a share, else nothing.
std::optional<std::string> ShareOf(std::string_view path)
{
    if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1]))
        return std::nullopt;
    auto names = Split(ReplaceAll(path.substr(2), "/", "\\"), '\\');
    if (names.size() < 2 || names[0].empty() || names[1].empty())
        return std::nullopt;
    return "\\\\" + names[0] + "\\" + names[1];
}

// Whether the path may be opened to find out what it names: a full path on a drive, or on the share of the recording
// folder. Nothing relative, no device, and no other computer, since opening "\\server\…" signs in to it.
bool MayOpen(std::string_view path, std::string_view folder)
{
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]))
        return true;
    const auto share = ShareOf(path);
    const auto folderShare = ShareOf(folder);
    return share && folderShare && (*share)[2] != '?' && (*share)[2] != '.' && SameText(*share, *folderShare);
}

TUniqueHandle OpenFolder(std::string_view path)
{
    return TUniqueHandle{CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
}

// A file that cannot be read is not known to be ours.
bool BeginsRecording(HANDLE file)
{
    try {
        return BeginsAsRecording(file);
    } catch (const ESystemError&) {
        return false;
    }
}

struct TOwnRecording {
    std::string Path; // As the recorder names it.
    TFileIdentity Identity;
};

// A file that the recorder made, found by any spelling of its path. It is only read.
std::optional<TOwnRecording> FindOwnRecording(const std::string& path, const std::string& folder,
                                              const TFileIdentity& folderIdentity)
{
    if (!MayOpen(path, folder))
        return std::nullopt;
    // Shared with readers only, so that nobody writes to it while we look.
    const TUniqueHandle file{CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr)};
    BY_HANDLE_FILE_INFORMATION information;
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information))
        return std::nullopt;
    // Another name of the same file could be anywhere.
    constexpr DWORD NotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((information.dwFileAttributes & NotPlain) || information.nNumberOfLinks != 1)
        return std::nullopt;
    const auto final = FinalPathOf(file.get());
    if (!final || !IsMediaFileName(FileNameOf(*final), NamePrefix, NameExtension))
        return std::nullopt;
    const auto parent = OpenFolder(FolderOf(*final));
    if (!parent || FileIdentityOf(parent.get()) != folderIdentity || !BeginsRecording(file.get()))
        return std::nullopt;
    return TOwnRecording{JoinPath(folder, FileNameOf(*final)), FileIdentityOf(information)};
}

// Whether the file has its fragments joined; false when it holds none that is whole, or it could not be joined.
bool JoinRecording(const TOwnRecording& recording)
{
    try {
        const TUniqueHandle file{CreateFileW(Widen(recording.Path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
        return file && FileIdentityOf(file.get()) == recording.Identity && JoinMp4Fragments(file.get());
    } catch (const std::exception&) {
        return false; // Whatever the damage, the file is whole boxes still, and is kept as incomplete.
    }
}

enum class TOutcome { Done, TryAgain };

TOutcome Recover(const TOwnRecording& recording, TRecordingLibrary& library, std::vector<TRecoveredRecording>& found)
{
    // A run that died after its end was listed has nothing to tell.
    if (IsListed(library, recording.Path))
        return TOutcome::Done;
    if (JoinRecording(recording)) {
        try {
            library.AddOrUpdate(recording.Path, 0, 0, 0); // The media list measures it.
        } catch (const EUserError&) {
            return TOutcome::TryAgain;
        }
        found.push_back({recording.Path, true});
        return TOutcome::Done;
    }
    const auto kept = recording.Path + ".incomplete";
    if (!MoveFileW(Widen(recording.Path).c_str(), Widen(kept).c_str()))
        return TOutcome::TryAgain;
    found.push_back({kept, false});
    return TOutcome::Done;
}

} // namespace

void NoteRecordingStarted(const std::string& path)
{
    AddFileRecord(Section, path, TJson::object(), TRecordedPath::Full);
}

void NoteRecordingEnded(const std::string& path)
{
    RemoveFileRecord(Section, path);
}

std::vector<TRecoveredRecording> RecoverDeadRecordings(const std::string& recordingFolder)
{
    const auto section = ReadConfigSectionObject(Section);
    const auto files = section.find("files");
    if (files == section.end() || !files->is_array() || files->empty())
        return {};

    const auto folder = FullPath(WithoutTrailingSeparator(recordingFolder));
    const auto folderHandle = OpenFolder(folder);
    const auto folderIdentity = folderHandle ? FileIdentityOf(folderHandle.get()) : std::nullopt;
    std::vector<TRecoveredRecording> found;
    std::vector<TFileIdentity> seen;
    TJson done = TJson::array();
    TRecordingLibrary library;
    for (const auto& record : *files) {
        const auto recording =
            folderIdentity ? FindOwnRecording(JsonString(record, "path"), folder, *folderIdentity) : std::nullopt;
        const bool again = recording && std::ranges::count(seen, recording->Identity) == 0 &&
                           Recover(*recording, library, found) == TOutcome::TryAgain;
        if (recording)
            seen.push_back(recording->Identity);
        if (!again)
            done.push_back(record);
    }
    UpdateConfigSection(Section, [&](TJson& stored) {
        if (!stored.is_object())
            stored = TJson::object();
        auto& list = stored["files"];
        if (list.is_array())
            std::erase_if(list.get_ref<TJson::array_t&>(),
                          [&](const TJson& record) { return std::ranges::count(done, record) != 0; });
        if (!list.is_array() || list.empty())
            stored = TJson::object();
    });
    return found;
}
