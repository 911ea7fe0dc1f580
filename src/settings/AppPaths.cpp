/*
 * Derives paths from the program's folder or the user's local data folder, testing only whether a
 * few files exist. One marker file decides both where the settings go and whether paths are stored
 * relative to the program. The folder that holds the worker script is the root from which the
 * Python and OCR paths are built. No answer is kept here, so each call tests the disk again.
 */
#include "settings/AppPaths.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <shlobj.h>

namespace {

constexpr auto WorkerScript = "tools\\desktop_worker.py";

std::string LocalDataFolder()
{
    if (auto folder = EnvironmentValue("LOCALAPPDATA"); !folder.empty())
        return folder;
    wchar_t folder[MAX_PATH];
    CheckHResult(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder), "查找配置目录");
    return JoinPath(Narrow(folder), WithoutExtension(FileNameOf(ProgramPath())));
}

} // namespace

bool IsPortableMode()
{
    return FileExists(JoinPath(ProgramFolder(), "portable.ini"));
}

std::string GetConfigFilePath()
{
    const auto folder = IsPortableMode() ? JoinPath(ProgramFolder(), "data") : JoinPath(LocalDataFolder(), "Vendrel");
    return FullPath(JoinPath(folder, "config.json"));
}

std::string MakeStoredPath(std::string_view path)
{
    // The trailing separator keeps a sibling folder from matching: with the program in D:\App,
    // D:\App\data\a.png is stored as data\a.png, but D:\App2\a.png stays whole.
    const auto base = WithTrailingSeparator(ProgramFolder());
    // The program's folder itself stays as it is: an empty path would mean that none was chosen.
    if (path.size() > base.size() && StartsWithText(path, base) && IsPortableMode())
        path.remove_prefix(base.size());
    return std::string{path};
}

std::string ResolveStoredPath(std::string_view stored)
{
    // A leading backslash or a colon in second place marks a path that is not relative. Such
    // paths, and an empty one, come back unchanged.
    const bool relative = !stored.empty() && stored[0] != '\\' && (stored.size() < 2 || stored[1] != ':');
    return relative && IsPortableMode() ? FullPath(JoinPath(ProgramFolder(), stored)) : std::string{stored};
}

std::string GetAppRootDir()
{
    constexpr int ParentsSearched = 3;
    auto folder = ProgramFolder();
    // Level 0 is the program's own folder, so four folders are tested at most, the nearest first.
    for (int level = 0; level <= ParentsSearched; ++level, folder = FolderOf(folder)) {
        if (FileExists(JoinPath(folder, WorkerScript)))
            return folder;
    }
    return ProgramFolder();
}

std::string PythonExePath()
{
    return JoinPath(GetAppRootDir(), "runtime\\python\\python.exe");
}

std::string WorkerScriptPath()
{
    return JoinPath(GetAppRootDir(), WorkerScript);
}

bool IsOcrComponentReady()
{
    constexpr auto Model = R"(Lib\site-packages\rapidocr_onnxruntime\models\ch_PP-OCRv4_rec_infer.onnx)";
    const auto python = PythonExePath();
    return FileExists(python) && FileExists(JoinPath(FolderOf(python), Model));
}
