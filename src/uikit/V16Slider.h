// A horizontal value slider.
#pragma once

#include "forms/Panels.h"

class TV16Slider : public TPanel {
public:
    static constexpr int DesignHeight = 24;

    explicit TV16Slider(TWinControl& parent, int value = 50, int minValue = 0, int maxValue = 100);

    int Value() const { return m_value; }
    // Clamps it to the range. A change fires OnChange, also when it is made from code.
    void SetValue(int value);

    TNotifyEvent OnChange;

private:
    LRESULT WndProc(const TMessage& message) override;
    void Paint(TCanvas& canvas) override;
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void KeyDown(TKeyEvent& event) override;
    int KnobRadius() const { return Scale(6); }
    int TrackLength() const { return std::max(1, Width() - 2 * KnobRadius()); }

    int m_min, m_max, m_value;
};
