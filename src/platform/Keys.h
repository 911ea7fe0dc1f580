// Modifier keys and key chords.
#pragma once

#include <string>

struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
    bool Win = false;

    bool operator==(const TShiftState&) const = default;
};

// As they were when the message being handled was made.
TShiftState CurrentShiftState();

struct TShortCut {
    int Key = 0; // A virtual key; 0 for none.
    TShiftState Shift;

    bool operator==(const TShortCut&) const = default;
};

// Such as "Ctrl+Shift+F"; empty without a key.
std::string ShortCutToText(TShortCut shortcut);

// The virtual key of a name that ShortCutToText gives, in any case; 0 when it is unknown.
int ParseKeyName(std::string_view name);
