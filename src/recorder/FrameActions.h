// What a region frame's menu items, toolbar buttons and keys can ask it to do.
#pragma once

#include "platform/Keys.h"

#include <functional>
#include <optional>

// An action with several members is a run of numbers: faPreset + 3 is the fourth preset.
enum TFrameAction : int {
    faReselect = 10,
    faCapture = 11,
    faTopmost = 12,
    faCopyLiveUrl = 20,
    faOpenOutputFolder = 21,
    faOpenFileList = 22,
    faClose = 24,
    faFullScreen = 30,
    faDraw = 31,
    faCopyImage = 32,
    faHideWorkspace = 33,
    faDimToolbar = 34,
    faCustomSize = 103,
    faPreset = 110, // Plus the index in RegionPresets.
    faFreeRatio = 130,
    faRatio4x3 = 131,
    faRatio16x9 = 132,
    faDelay = 200, // Plus the seconds.
    faMoveLeft = 400,
    faMoveRight,
    faMoveUp,
    faMoveDown,
    faWider,
    faNarrower,
    faHigher,
    faLower,
    faOpacity = 500, // Plus the percent.
};

constexpr TFrameAction operator+(TFrameAction first, int index)
{
    return static_cast<TFrameAction>(int{first} + index);
}

using TFrameActionEvent = std::function<void(TFrameAction)>;

// These are refused while the frame is counting down, starting or running.
bool IsIdleOnly(TFrameAction action);

// The width / height that faRatio4x3 or faRatio16x9 locks.
double RatioOf(TFrameAction action);

// By the user's action shortcuts.
std::optional<TFrameAction> FrameActionForKey(int key, TShiftState shift);
TShortCut FrameActionShortcut(TFrameAction action);
