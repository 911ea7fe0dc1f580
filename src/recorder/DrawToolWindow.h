// The small dark window beside a region with the drawing tools, the palette and the line width.
#pragma once

#include "capture/CaptureIconButton.h"
#include "forms/Form.h"
#include "recorder/Drawing.h"

struct TDrawSettings {
    int Width;
    TColor Color;
    TOverlayShape Mode; // None lets the mouse through to the desktop.
};

TDrawSettings LoadDrawSettings();
void SaveDrawSettings(const TDrawSettings& settings);

class TDrawToolWindow : public TForm {
public:
    TDrawToolWindow(TForm& owner, const TDrawSettings& settings);

    const TDrawSettings& Settings() const { return m_settings; }
    // Level with the frame's toolbar, beside the region and clear of the toolbar.
    void PlaceBeside(const TRect& region, const TRect& toolbar);

    TNotifyEvent OnModeChanged, OnClear, OnUndo, OnLeave;

private:
    TCaptureIconButton& AddButton(TPoint at, TCaptureIconId icon, const std::string& hint, TNotifyEvent onClick);
    void AddDragHandle();
    void AddTools();
    void AddPalette();
    void AddWidthSlider();

    TDrawSettings m_settings;
};
