// The columns of the media list: which there are, how wide they are, and what they say about a file.
#pragma once

#include "recorder/RecordingLibrary.h"

enum class TMediaField { Name, Time, Duration, FileSize, PictureSize, Action };

struct TMediaColumn {
    TMediaField Field;
    const char* Caption;
    int Width; // In pixels.
    int Left = 0;
};

// From left to right. The name takes what the others leave; in a narrow list they shrink in proportion.
std::vector<TMediaColumn> FitColumns(TMediaKind kind, int listWidth, int dpi);

std::string MediaCellText(const TRecordingEntry& entry, TMediaField field);
