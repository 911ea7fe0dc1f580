#include "recorder/FrameActions.h"

#include "settings/ActionShortcuts.h"

namespace {

constexpr int AnyChord = -1;

struct TKeyBinding {
    TFrameAction Action;
    TEditorAction Keys;
    int Chord = AnyChord;
};

constexpr TKeyBinding KeyBindings[] = {
    {faDraw, eaFrameDraw},
    {faDimToolbar, eaFrameToolbar},
    {faCopyImage, eaCopy},
    {faReselect, eaFrameReselect},
    {faCustomSize, eaFrameSize},
    {faFullScreen, eaFrameFullscreen},
    {faPreset + 0, eaFramePreset, 0},
    {faPreset + 1, eaFramePreset, 1},
    {faPreset + 2, eaFramePreset, 2},
    {faPreset + 3, eaFramePreset, 3},
    {faPreset + 4, eaFramePreset, 4},
    {faPreset + 5, eaFramePreset, 5},
    {faPreset + 6, eaFramePreset, 6},
    {faPreset + 7, eaFramePreset, 7},
    {faPreset + 8, eaFramePreset, 8},
    {faMoveLeft, eaFrameMove, 0},
    {faMoveRight, eaFrameMove, 1},
    {faMoveUp, eaFrameMove, 2},
    {faMoveDown, eaFrameMove, 3},
    {faNarrower, eaFrameResize, 0},
    {faWider, eaFrameResize, 1},
    {faLower, eaFrameResize, 2},
    {faHigher, eaFrameResize, 3},
};

} // namespace

bool IsIdleOnly(TFrameAction action)
{
    return action == faReselect || action == faFullScreen || (action >= faCustomSize && action <= faLower);
}

double RatioOf(TFrameAction action)
{
    return action == faRatio4x3 ? 4.0 / 3 : 16.0 / 9;
}

std::optional<TFrameAction> FrameActionForKey(int key, TShiftState shift)
{
    for (const auto& binding : KeyBindings) {
        const int chord = FindActionChord(binding.Keys, key, shift);
        if (chord >= 0 && (binding.Chord == AnyChord || binding.Chord == chord))
            return binding.Action;
    }
    return std::nullopt;
}

TShortCut FrameActionShortcut(TFrameAction action)
{
    const auto binding = std::ranges::find(KeyBindings, action, &TKeyBinding::Action);
    return binding == std::end(KeyBindings) ? TShortCut{}
                                            : ActionShortcutAt(binding->Keys, std::max(0, binding->Chord));
}
