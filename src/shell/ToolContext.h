// What the tools controller shares with each of its tools.
#pragma once

#include "platform/Event.h"
#include "settings/ToolSettings.h"

struct TToolContext {
    TDesktopToolsConfig Config = LoadToolsConfig();
    bool Busy = false;    // The screen is being selected from; hot keys are ignored.
    bool Closing = false; // The exit has begun.
    std::function<void(const std::string& text)> OnNotify;

    // Shows a tray balloon, unless the exit has begun.
    void Notify(const std::string& text) const
    {
        if (!Closing)
            Fire(OnNotify, text);
    }
};
