// What a region frame remembers between runs. Each kind of frame has its own section of config.json.
#pragma once

#include "platform/Geometry.h"

enum class TFrameKind { Recording, Live };

constexpr int LowestOpacity = 10;
constexpr int FullOpacity = 100;
constexpr int LongestDelay = 10;

struct TFrameSettings {
    int Opacity = FullOpacity; // Of the toolbar, in percent.
    int Delay = 0;             // Seconds of countdown before the start.
    bool HideWorkspace = false;
    double Ratio = 0; // Width / height while it is locked.
    bool Topmost = true;
    TRect Region;
};

TFrameSettings LoadFrameSettings(TFrameKind kind);
// Does nothing while the region is empty.
void SaveFrameSettings(TFrameKind kind, const TFrameSettings& settings);

// The stored region, brought into a work area; without a usable one, the middle of the monitor under the pointer.
TRect LoadFrameRect(TFrameKind kind);
