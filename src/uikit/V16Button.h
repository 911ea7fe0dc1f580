// The rounded push button.
#pragma once

#include "forms/Buttons.h"
#include "uikit/V16Style.h"

enum class TButtonGlyph { None, Minus, Cross };

class TV16Button : public TButton {
public:
    TV16Button(TWinControl& parent, const std::string& caption, TNotifyEvent onClick = {});

    void SetPrimary(bool primary);
    void SetSelected(bool selected);
    void SetGlyph(TButtonGlyph glyph);

    // Set these before the first paint.
    bool Flat = false;        // Melts into its parent until it is hovered.
    bool Dark = false;        // For dark tool windows.
    bool ColorSwatch = false; // Shows its own Color.
    TTextAlignment CaptionAlignment = TTextAlignment::Center;

private:
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
    void HoverChanged() override;
    V16::TLook CurrentLook() const;
    void PaintGlyph(TCanvas& canvas, TColor color) const;

    bool m_primary = false;
    bool m_selected = false;
    TButtonGlyph m_glyph = TButtonGlyph::None;
};
