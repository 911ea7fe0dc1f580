// Text recognition of a screenshot: one worker at a time, and the window that shows its outcome.
#pragma once

#include "forms/Edits.h"
#include "forms/Form.h"
#include "platform/DateTime.h"
#include "shell/OcrWorker.h"
#include "shell/ToolContext.h"

class TOcrTool {
public:
    explicit TOcrTool(TToolContext& context);

    // While a picture is still being read, this only shows the window. Throws when the worker cannot be started.
    void StartOcr(const TBitmap& bitmap);
    void PollOcr(std::chrono::milliseconds tickCount = TickCount());

private:
    void ShowOcrWindow(bool activate);
    void SetOcrText(const std::string& text);

    TToolContext& m_context;
    std::unique_ptr<TForm> m_window;
    TMemo& m_memo;
    std::optional<TOcrWorker> m_worker;
};
