/*
 * Has a Python script read the text of a picture in a child process. The picture goes out as a PNG
 * file and the answer comes back as a JSON file, both in one session folder; what the process
 * prints is shown only when it leaves no result. The owner polls until there is a text to show,
 * then destroys the object.
 */
#include "shell/OcrWorker.h"

#include "forms/ImageFiles.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"

using namespace std::chrono_literals;

namespace {

constexpr auto TimeLimit = 120s;
constexpr auto TerminationWait = 2s;
constexpr size_t KeptOutputBytes = 6000;
constexpr int MostReadsPerPoll = 64; // A worker that never stops writing must not keep the GUI thread.

// A failure that the script reports becomes text to show, while malformed JSON throws and gets its
// prefix in ReadResult.
std::string ResultText(std::string_view json)
{
    const auto result = ParseJson(json);
    if (!result || !result->is_object())
        throw EUserError("结果不是有效的 JSON 对象");
    if (!JsonBool(*result, "ok"))
        return "识别失败：" + JsonString(*result, "error", "未知错误");
    const auto text = JsonString(*result, "text");
    return text.empty() ? "未识别到文本。可以重新截取更清晰的区域。" : text;
}

} // namespace

TOcrWorker::TWorkFiles::TWorkFiles()
    : Folder("ocr"), Image(JoinPath(Folder.Path(), "capture.png")), Result(JoinPath(Folder.Path(), "result.json"))
{}

TOcrWorker::TWorkFiles::~TWorkFiles()
{
    TryDeleteFile(Image);
    TryDeleteFile(Result);
    Folder.Release();
    RemoveDirectoryW(Widen(Folder.Path()).c_str()); // It stays if the worker has left something else there.
}

// Start uses m_files and m_job, so both must stay declared before m_process.
TOcrWorker::TOcrWorker(const TBitmap& picture) : m_process(Start(picture)), m_startTick(TickCount()) {}

TOcrWorker::~TOcrWorker()
{
    // The files are deleted after this body, when m_files is destroyed, so the process has to end
    // here first.
    m_process.Terminate(1);
    m_process.WaitForExit(TerminationWait); // Until then it may hold its files open.
}

std::optional<std::string> TOcrWorker::Poll(std::chrono::milliseconds tickCount)
{
    const bool running = m_process.IsRunning(); // Asked first, so that its last words are collected.
    CollectOutput();
    if (!running)
        return ReadResult();
    // Checked only while the process runs: a result found after 121 s still counts. The process
    // itself is ended by the destructor, not here.
    if (tickCount - m_startTick > TimeLimit)
        return "识别超时，请重新尝试。";
    return std::nullopt;
}

TChildProcess TOcrWorker::Start(const TBitmap& picture) const
{
    SaveBitmapAsPng(picture, m_files.Image);
    return TChildProcess{{
        .Executable = PythonExePath(),
        .Arguments = {"-I", "-s", WorkerScriptPath(), "ocr", "--image", m_files.Image, "--result", m_files.Result},
        .Job = m_job.get(),
    }};
}

void TOcrWorker::CollectOutput()
{
    for (int read = 0; read < MostReadsPerPoll; ++read) {
        const std::string bytes = m_process.ReadOutput();
        if (bytes.empty())
            return;
        m_output += bytes;
        // With 5900 bytes kept and 300 new ones, the oldest 200 go.
        if (m_output.size() > KeptOutputBytes)
            m_output.erase(0, m_output.size() - KeptOutputBytes);
    }
}

std::string TOcrWorker::ReadResult() const
{
    if (!FileExists(m_files.Result))
        return "识别组件未生成结果。\r\n" + m_output;
    try {
        return ResultText(ReadFileBytes(m_files.Result));
    } catch (const std::exception& error) {
        return std::string{"读取识别结果失败："} + error.what();
    }
}
