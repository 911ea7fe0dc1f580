// The vertically scrolling container of the settings pages, with a thin thumb and an eased wheel.
#pragma once

#include "forms/Panels.h"
#include "forms/Timer.h"

// While its children do not fit, it keeps a scroll bar's width free on its right, outside the client area.
class TV16ScrollBox : public TPanel {
public:
    explicit TV16ScrollBox(TWinControl& parent);

    // Empty room below the lowest child, in design pixels.
    void SetBottomPadding(int padding);

    // In pixels.
    int Position() const { return ScrollOffset(); }
    int MaxPosition() const { return std::max(0, m_range - Height()); }
    void ScrollTo(int position, bool animated = false);

private:
    LRESULT WndProc(const TMessage& message) override;
    std::optional<LRESULT> HandleBarMessage(const TMessage& message);
    bool DoMouseWheel(int delta) override;
    void MouseMove(const TMouseEvent& event) override;
    void ContentChanged() override;
    void Reveal(const TRect& rect) override;

    void SetPosition(int position);
    void Animate();
    int LineStep() const { return std::max(1, Scale(18)); }
    int PageStep() const { return std::max(Height() - Scale(32), LineStep()); }

    // In window coordinates, which for this borderless window continue the client's.
    TRect BarRect() const { return {Width() - m_barWidth, 0, Width(), Height()}; }
    TRect TrackRect() const;
    TRect ThumbRect() const;
    void PressBar(TPoint point);
    void SetThumbHovered(bool hovered);
    void PaintBar();

    int m_bottomPadding = 16;
    int m_range = 0;
    int m_barWidth = 0;
    bool m_thumbHovered = false;
    std::optional<int> m_dragOffset; // From the thumb's top to the pointer.
    double m_wheelRemainder = 0;
    int m_animationStart = 0, m_animationTarget = 0;
    std::chrono::steady_clock::time_point m_animationStartTime;
    TTimer m_animationTimer;
};
