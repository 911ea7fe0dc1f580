// The full-screen window on which the user drags a rectangle over the frozen screen.
#pragma once

#include "capture/ColourInspector.h"
#include "capture/SelectionFrame.h"
#include "forms/Form.h"
#include "forms/Timer.h"

enum TSelectorMode { smScreenshot, smRecordRegion, smLiveRegion };

// How a selection ends. The codes from srCopy to srPin are what the pinned image asks for.
enum TSelectorResult { srCancelled, srCopy, srSave, srRecognizeText, srPin, srRegionChosen, srEditInPlace };

// For a screenshot it also offers the window under the pointer, and the colour inspector.
class TScreenSelector : public TForm {
public:
    explicit TScreenSelector(TSelectorMode mode, TFrozenScreen screen = FreezeScreen());

    // Modal. Gives srCancelled, srEditInPlace for a screenshot, or srRegionChosen.
    TSelectorResult Execute();
    // What was chosen, on the screen.
    TRect Selection() const { return m_selection.Offset(m_origin); }
    // Afterwards the selector must not be shown again.
    TFrozenScreen TakeScreen() { return std::move(m_screen); }

private:
    struct TDrag {
        TPoint Anchor;
        TRect SnapRect; // The window that a click would take; empty once the pointer has really moved.
    };

    // All that is drawn over the dimmed screen. Comparing two gives what must be painted again.
    struct TScene {
        TRect Hover;
        std::optional<TSelectionFrame> Selection;
        TRect WorkArea; // Of the monitor under the pointer, as is Dpi.
        int Dpi = DesignDpi;
        std::optional<TColourInspector> Inspector;
    };

    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;
    void KeyDown(TKeyEvent& event) override;

    void DragTo(TPoint point);
    void EndDrag();
    void TrackPointer(TPoint point);
    void PollInspector();
    TScene CurrentScene() const;
    void Refresh();
    TRect HintRect(const TScene& scene) const;

    TSelectorMode m_mode;
    TFrozenScreen m_screen;
    TPoint m_origin;
    std::string m_hint;
    TTimer m_pollTimer;

    // In client pixels.
    TPoint m_pointer;
    TRect m_hover;
    TRect m_selection;
    std::optional<TDrag> m_drag;
    TScene m_scene;

    bool m_inspecting = false, m_hexColours = false;
    bool m_formatKeyDown = false, m_copyKeyDown = false; // At the last poll.
};
