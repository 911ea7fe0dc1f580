// The monochrome icons of the capture tools, in two sets.
#pragma once

#include "forms/Canvas.h"

enum class TCaptureIconId {
    None = -1,
    Move,
    Rectangle,
    Ellipse,
    Arrow,
    Pen,
    Highlighter,
    Mosaic,
    Text,
    Eraser,
    Undo,
    Redo,
    Dot,
    VideoCamera,
    Camera,
    Broadcast,
    Clock,
    Keyboard,
    Menu,
    FullScreen,
    FrameInFrame,
    Drop,
    Pause,
    Play,
    Stop,
    Close,
    Screen,
    Line,
    CircledOne,
    Trash,
    Cursor,
};

// The vector set, for the tool bars of the region frame. An id that it lacks draws nothing.
void DrawCaptureIcon(TCanvas& canvas, const TRect& rect, TCaptureIconId icon, TColor color);

// The pixel set, for the pinned image's tool window. It fills the whole rectangle.
void DrawPinToolIcon(TCanvas& canvas, const TRect& rect, TCaptureIconId icon, TColor color, TColor background);
