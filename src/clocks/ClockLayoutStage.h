// The layout editor: a window over one monitor, on whose wallpaper the user arranges the enabled clocks.
#pragma once

#include "clocks/ClockLayoutSession.h"
#include "clocks/ClockLayoutToolbar.h"
#include "forms/Form.h"
#include "forms/Timer.h"

// Shows the editor with that clock selected, or else the first enabled one. True when the user saved: the collection
// then holds the changes, which the caller stores. Without an enabled clock nothing is shown.
bool EditClockLayout(TForm& owner, TClockCollection& clocks, std::string_view id);

class TClockLayoutStage : public TForm {
public:
    TClockLayoutStage(TForm& owner, TClockLayoutSession& session, TClockInstance& selected,
                      std::vector<TMonitor> monitors);

private:
    // Of the selected clock.
    struct TDrag {
        std::optional<TResizeHandle> Handle; // None: it is being moved.
        TClockGeometry Start;
        TPoint StartPoint;
    };

    void KeyDown(TKeyEvent& event) override;

    const TMonitor& ShownMonitor() const { return m_monitors[m_monitor]; }
    bool IsOnStage(const TClockInstance& clock) const { return clock.Enabled && clock.Monitor == m_monitor; }
    TRect StageRect(const TClockInstance& clock) const { return ClockRectOnMonitor(clock, ShownMonitor()); }
    TRect HandleRect(TResizeHandle handle) const;
    std::optional<TResizeHandle> HitHandle(TPoint point) const;
    TClockInstance* HitClock(TPoint point);

    // The selected clock goes along.
    void SelectMonitor(int index);
    void Select(TClockInstance* clock);
    void LayoutToolbar();
    void PaintStage(TCanvas& canvas);
    void InvalidateClock(const TClockInstance& clock);
    void InvalidateClocks();

    void PressButton(const TMouseEvent& event);
    void ReleaseButton(const TMouseEvent& event);
    void DragTo(TPoint point);
    void EndDrag();
    void UpdateCursor(TPoint point);

    void ShowClockMenu(TPoint screenPoint);
    void ConfigureSelected();
    void DeleteSelected();

    TClockLayoutSession& m_session;
    std::vector<TMonitor> m_monitors;
    int m_monitor;
    TClockInstance* m_selected; // Null, or a clock on the stage.
    std::optional<TDrag> m_drag;
    TBitmap m_backdrop;
    TPaintBox& m_stageBox;
    TClockLayoutToolbar& m_toolbar;
    TTimer m_repaintTimer;
};
