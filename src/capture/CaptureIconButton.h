// The icon button of the capture tools' dark tool bars. It scales with its own height.
#pragma once

#include "capture/CaptureIcons.h"
#include "capture/CaptureLook.h"
#include "forms/Buttons.h"

// Its caption is its Text.
class TCaptureIconButton : public TSpeedButton {
public:
    TCaptureIconButton(TWinControl& parent, TCaptureIconId icon) : TSpeedButton(parent), m_icon(icon) {}

    TCaptureIconId IconId() const { return m_icon; }
    // None shows the caption alone.
    void SetIconId(TCaptureIconId icon);
    // In the tile style it takes the place of every icon colour.
    void SetAccentColor(std::optional<TColor> color);

    // Invalidate the button after changing one of these.
    bool ToolbarStyle = false; // Vector icons on the tool bar's colour; otherwise a tile with a pixel icon.
    bool IconWithCaption = false;
    bool Swatch = false;                   // Shows its FontColor.
    TColor BackColor = CaptureLook::Panel; // Of a tile.

private:
    void Paint(TCanvas& canvas) override;
    void PaintToolbarStyle(TCanvas& canvas) const;
    void PaintIconWithCaption(TCanvas& canvas, TColor color) const;
    void PaintTileStyle(TCanvas& canvas) const;
    void PaintCaption(TCanvas& canvas, int left, TColor color) const;
    TColor BodyColor(TColor atRest) const;
    TColor TileIconColor() const;
    // A length of the tool bar style, which is designed for a height of 26.
    int Measure(int length) const;

    TCaptureIconId m_icon;
    std::optional<TColor> m_accentColor;
};
