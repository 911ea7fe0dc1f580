// The line-width slider of the drawing tools.
#pragma once

#include "forms/Panels.h"

class TV5Range : public TPanel {
public:
    // The value is stored as given, without SetValue's clamp, so it must already lie between
    // ThinnestLine and ThickestLine.
    TV5Range(TWinControl& parent, int value);

    int Value() const { return m_value; }
    void SetValue(int value);

    // Fired after a real change, whether by mouse, key or SetValue.
    TNotifyEvent OnChange;

private:
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void KeyDown(TKeyEvent& event) override;

    int m_value;
};
