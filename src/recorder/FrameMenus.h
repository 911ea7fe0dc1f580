// The items of a region frame's three menus.
#pragma once

#include "forms/Menu.h"
#include "recorder/FrameActions.h"
#include "recorder/FrameSettings.h"

enum class TFrameMenu { Main, Size, Opacity };

struct TFrameMenuState {
    TFrameKind Kind;
    TFrameSettings Settings;
    bool Idle = true;
    bool HasLiveUrl = false;
};

// With the checks, enabled states and shortcuts of this moment; build it anew each time it opens.
TMenuItem BuildFrameMenu(TFrameMenu menu, const TFrameMenuState& state, const TFrameActionEvent& run);
// At 96 dpi.
int FrameMenuWidth(TFrameMenu menu);
