// The real worker script, in the real Python, with a stand-in for the engine.
#include "TestSupport.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"
#include "shell/OcrTool.h"

#include <filesystem>

namespace {

// Outcome takes any other text for the final result, so this has to match the tool's own wording
// exactly.
constexpr auto Waiting = "正在使用 PP-OCR 提取文本，请稍候…";

struct TOcrFixture {
    TOcrFixture()
    {
        ForceFolders(Runtime);
        std::filesystem::copy(Widen(PYTHON_STANDIN), Widen(Runtime), std::filesystem::copy_options::recursive);
    }
    ~TOcrFixture()
    {
        // The tool goes first because a worker still running from Runtime would keep its files
        // from being deleted.
        Tool.reset();
        RemoveFolder(Runtime);
    }

    void Start(const std::string& behaviour)
    {
        PutFile(JoinPath(Runtime, "Lib\\site-packages\\rapidocr_onnxruntime\\behaviour.py"), behaviour);
        Tool->StartOcr({320, 200});
    }

    std::string Outcome()
    {
        REQUIRE(WaitUntil([this] {
            Tool->PollOcr();
            return Memo.Text() != Waiting;
        }));
        return Memo.Text();
    }

    // Gives a folder that exists for as long as the Linux process lives.
    std::string StartEndlessWorker(const std::string& step)
    {
        Start("(image.parents[2] / 'pid').write_text(f'{os.getpid()}')\nwhile True: " + step);
        const auto pidFile = JoinPath(Data, "pid");
        // The file exists a moment before its content does, so an empty one does not count yet.
        REQUIRE(WaitUntil([&] { return FileExists(pidFile) && !ReadFileBytes(pidFile).empty(); }));
        // Wine shows the Linux root as drive Z:, which makes the worker's entry in /proc visible
        // as a folder.
        const auto sign = Format("Z:\\proc\\{}\\cwd", ReadFileBytes(pidFile));
        REQUIRE(FolderExists(sign));
        return sign;
    }

    size_t WorkFolders() const { return ListFolder(JoinPath(Data, "Sessions")).size(); }

    const std::string Runtime = FolderOf(PythonExePath()), Data = FolderOf(GetConfigFilePath());
    TToolContext Context;
    std::optional<TOcrTool> Tool{Context};
    // Relies on the tool, constructed just above, having added its form last.
    TForm& Window = *Application().Forms().back();
    TMemo& Memo = ControlNamed<TMemo>(Window, "OCRResultText");
};

} // namespace

TEST_CASE_FIXTURE(TOcrFixture, "every outcome of the worker is shown, and leaves no file")
{
    // Puts a result beside the picture and exits at once, so that the worker script cannot write
    // its own over it.
    const auto writeResult = [](std::string_view json) {
        return Format("image.with_name('result.json').write_text('{}'); os._exit(0)", json);
    };
    // In the last case only the final 6000 bytes of output are shown: 5997 times b and the three
    // UTF-8 bytes of 完. None of the million a's gets through.
    const std::pair<std::string, std::string> cases[]{
        {"", "图片尺寸 320×200\r\n第二行"},
        {"rows = None", "未识别到文本。可以重新截取更清晰的区域。"},
        {"raise RuntimeError('模型已损坏')", "识别失败：模型已损坏"},
        {writeResult("{}"), "识别失败：未知错误"},
        {writeResult("{\"ok\": tr"), "读取识别结果失败：结果不是有效的 JSON 对象"},
        {"print('a' * 1000000 + 'b' * 5997 + '完', end='', flush=True); os._exit(3)",
         "识别组件未生成结果。\r\n" + std::string(5997, 'b') + "完"},
    };
    for (const auto& [behaviour, text] : cases) {
        Start(behaviour);
        CHECK(Window.Visible());
        CHECK(Outcome() == text);
        CHECK(WorkFolders() == 0);
    }
}

TEST_CASE_FIXTURE(TOcrFixture, "a worker that does not end is ended, and leaves no process or file")
{
    std::string process;
    SUBCASE("by the time limit, although it floods its output")
    {
        // Taken before the start, so before + 120s is at most 120 seconds into the run and must
        // not time out yet. The later poll, at 121 seconds from a fresh reading, must.
        const auto before = TickCount();
        process = StartEndlessWorker("print('a' * 4000)");
        Tool->PollOcr(before + 120s);
        CHECK(Memo.Text() == Waiting);
        Tool->PollOcr(TickCount() + 121s);
        Tool->PollOcr();
        CHECK(Memo.Text() == "识别超时，请重新尝试。");
    }
    SUBCASE("by the program's exit")
    {
        process = StartEndlessWorker("__import__('time').sleep(1)");
        Tool.reset();
    }
    CHECK(WorkFolders() == 0);
    // The process may take a moment to vanish after it is ended, whereas the work folder has to be
    // gone already.
    CHECK(WaitUntil([&] { return !FolderExists(process); }));
}

TEST_CASE_FIXTURE(TOcrFixture, "a second picture only brings the window back, and a closed window stays closed")
{
    // The worker waits for a file named go, so the test decides when recognition ends.
    Start("import time\nwhile not (image.parents[2] / 'go').exists(): time.sleep(0.02)");
    Window.Close();
    // The different size would show in the result, but 320×200 is still reported at the end and
    // there is just one work folder.
    Tool->StartOcr({7, 7});
    CHECK(Window.Visible());
    CHECK(WorkFolders() == 1);
    Window.Close();
    PutFile(JoinPath(Data, "go"), "");
    CHECK(Outcome().starts_with("图片尺寸 320×200"));
    CHECK_FALSE(Window.Visible());
}

TEST_CASE_FIXTURE(TOcrFixture, "a missing or broken runtime throws, and leaves no window or file")
{
    // Two bytes are enough for the file to exist but not to run, which separates a failed launch
    // from the missing runtime tested next.
    PutFile(PythonExePath(), "MZ");
    CHECK_THROWS_AS(Start(""), ESystemError);
    TryDeleteFile(PythonExePath());
    CHECK_THROWS_WITH(Start(""), "请先到截屏设置点击“安装 / 修复组件”。");
    CHECK_FALSE(Window.Visible());
    CHECK(WorkFolders() == 0);
}
