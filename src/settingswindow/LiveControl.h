// What the settings window is told about the live stream, and what it asks for.
#pragma once

#include <string>

enum class TLiveStatus { Off, FrameShown, Starting, Live, Failed };

struct TLiveControlState {
    TLiveStatus Status = TLiveStatus::Off;
    std::string Url;  // The viewers' address; it counts only while Live.
    std::string Text; // Empty: the status's usual text.
};

enum class TLiveCommand { Start, Stop, CopyUrl };
