// A row of rounded toggle segments, one of which is selected.
#pragma once

#include "forms/Panels.h"

class TV16Segments : public TPanel {
public:
    static constexpr int DesignHeight = 29;

    explicit TV16Segments(TWinControl& parent, std::vector<std::string> items = {});

    void AddItem(const std::string& text);
    int Selected() const { return m_selected; }
    // A change fires OnChange, also when it is made from code.
    void SetSelected(int index);
    // In pixels, one for each item.
    std::vector<TRect> SegmentRects() const;

    bool AccentSelection = false; // Fills the selected segment with the accent colour.
    TNotifyEvent OnChange;

private:
    LRESULT WndProc(const TMessage& message) override;
    void Paint(TCanvas& canvas) override;
    void MouseUp(const TMouseEvent& event) override;
    void KeyDown(TKeyEvent& event) override;
    int SegmentWidth(size_t index) const;

    std::vector<std::string> m_items;
    int m_selected = 0;
};
