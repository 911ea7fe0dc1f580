// Section "actionShortcuts": the keys that work inside our own tool windows. GUI thread only.
#pragma once

#include "platform/Json.h"
#include "platform/Keys.h"

#include <array>
#include <functional>
#include <span>

enum TEditorAction {
    eaCopy,
    eaSave,
    eaUndo,
    eaRedo,
    eaPin,
    eaOCR,
    eaConfirm,
    eaCancel,
    eaInspectorHold,
    eaColorFormat,
    eaColorCopy,
    eaFrameDraw,
    eaFrameToolbar,
    eaFrameReselect,
    eaFrameSize,
    eaFrameFullscreen,
    eaFramePreset, // Its chords are the digits 1 to 9.
    eaFrameMove,   // Its chords, and those of eaFrameResize, are left, right, up and down.
    eaFrameResize,
};

constexpr int EditorActionCount = eaFrameResize + 1;

std::string_view ActionId(TEditorAction action);
std::string_view ActionCaption(TEditorAction action);
// The choices as they are stored: the default first, "None" last.
std::vector<std::string> ActionOptions(TEditorAction action);

using TEditorChords = std::vector<TShortCut>;
// Whether a virtual key is down now.
using TKeyProbe = std::function<bool(int key)>;

// One option for each action.
class TActionShortcuts {
public:
    // Reads the file.
    TActionShortcuts();
    explicit TActionShortcuts(TJson section);

    std::string ReadOption(TEditorAction action) const;
    void SetOption(TEditorAction action, std::string_view option);
    void ResetDefaults();
    // The texts for the user, in the order of ActionOptions.
    std::vector<std::string> FillOptions(TEditorAction action) const;
    std::string DisplayText(TEditorAction action) const;

    const TEditorChords& Chords(TEditorAction action) const { return m_chords[action]; }
    // -1 when none matches.
    int FindChord(TEditorAction action, TShortCut pressed) const;
    bool HoldEnabled() const;
    bool IsHoldDown(const TKeyProbe& isDown) const;

    // The first conflict, for the user; nothing when there is none.
    std::optional<std::string> Validate() const;
    std::optional<std::string> ValidateWithHotkeys(std::span<const std::string> hotkeys) const;
    // Throws a conflict's message.
    void Save() const;

private:
    void Rebuild();
    TEditorChords BuildChords(TEditorAction action) const;
    TShiftState HoldShift() const;
    std::string OptionText(TEditorAction action, const std::string& option) const;

    TJson m_section;
    std::array<TEditorChords, EditorActionCount> m_chords;
};

// The saved choices, read on first use and again after a save.
const TActionShortcuts& GetActionShortcuts();
void ResetActionShortcutsCache();

int FindActionChord(TEditorAction action, int key, TShiftState shift);
bool MatchesActionShortcut(TEditorAction action, int key, TShiftState shift);
// No key when the action has no such chord.
TShortCut ActionShortcutAt(TEditorAction action, int index = 0);
std::string ActionShortcutText(TEditorAction action);

// The magnifier's keys are polled, because they are held rather than pressed.
bool IsInspectorHoldDown(const TKeyProbe& isDown);
bool IsInspectorKeyDown(TEditorAction action, const TKeyProbe& isDown);
