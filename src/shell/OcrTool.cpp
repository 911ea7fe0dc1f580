#include "shell/OcrTool.h"

#include "capture/PinForm.h"
#include "forms/Buttons.h"
#include "forms/Clipboard.h"
#include "settings/AppPaths.h"

namespace {

constexpr TSize WindowSize{600, 440};
constexpr TSize SmallestSize{300, 200}; // Where it has to keep clear of a screenshot's tools.

} // namespace

TOcrTool::TOcrTool(TToolContext& context)
    : m_context(context),
      m_window(std::make_unique<TForm>(TFormStyle{.Border = TBorderStyle::Sizeable, .StayOnTop = true})),
      m_memo(m_window->Add<TMemo>({}))
{
    m_window->SetName("OCRResultWindow");
    m_window->SetText("提取文本");
    m_window->SetFontName(InterfaceFontName);
    m_window->SetClientSize(WindowSize);

    m_memo.SetName("OCRResultText");
    m_memo.SetFontHeight(PointsToPixels(11));
    m_memo.SetAlign(TAlign::Client);
    auto& panel = m_window->Add<TPanel>(Box(0, 0, WindowSize.Width, 46));
    panel.SetAlign(TAlign::Bottom);
    panel.Add<TButton>(Box(12, 8, 140, 30), "复制全部文本", [this] { SetClipboardText(m_memo.Text()); });
}

void TOcrTool::StartOcr(const TBitmap& bitmap)
{
    PollOcr(); // A worker that has ended since the last tick is not in the way.
    if (!m_worker) {
        if (!IsOcrComponentReady())
            throw EUserError("请先到截屏设置点击“安装 / 修复组件”。");
        m_worker.emplace(bitmap);
        m_memo.SetText("正在使用 PP-OCR 提取文本，请稍候…");
    }
    ShowOcrWindow(true);
}

void TOcrTool::PollOcr(std::chrono::milliseconds tickCount)
{
    if (const auto outcome = m_worker ? m_worker->Poll(tickCount) : std::nullopt) {
        m_worker.reset();
        SetOcrText(*outcome);
    }
}

void TOcrTool::ShowOcrWindow(bool activate)
{
    if (m_context.Closing || (!activate && (!m_window->Visible() || IsIconic(m_window->Handle()))))
        return;
    if (!m_window->Visible()) {
        m_window->SetClientSize(WindowSize); // It may have been made smaller to keep clear of the tools.
        m_window->CenterOnScreen();
    }
    if (activate) {
        KeepClearOfPinTools(*m_window, {m_window->Scale(SmallestSize.Width), m_window->Scale(SmallestSize.Height)});
        m_window->Show();
    }
    m_window->SetStayOnTop(true); // Above a pinned picture, which is topmost too.
    if (activate)
        m_window->BringToFront();
}

void TOcrTool::SetOcrText(const std::string& text)
{
    m_memo.SetText(text);
    ShowOcrWindow(false);
}
