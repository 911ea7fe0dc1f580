// The owner of the live clocks, which keeps one widget on the desktop for each enabled one.
#pragma once

#include "clocks/DesktopWidget.h"
#include "forms/Menu.h"
#include "forms/Timer.h"
#include "platform/Screen.h"

enum class TMonitorCorner { KeepPosition = -1, TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

// The last monitor stands in for one that is gone.
TMonitor MonitorOfClock(const TClockInstance& clock);
// The item of a clock's menu that offers the monitors, with the clock's own one marked.
void AddMonitorSubmenu(TMenuItem& menu, const std::vector<TMonitor>& monitors, int current,
                       const std::function<void(int monitor)>& moveTo);

class TWidgetManager {
public:
    TWidgetManager();
    TWidgetManager(const TWidgetManager&) = delete;
    // Saves the clocks.
    ~TWidgetManager();

    // After a change, call SaveClocks and Sync.
    TClockCollection& Clocks() { return m_clocks; }
    bool IsLiveInstance(const TClockInstance* clock) const { return m_clocks.Contains(clock); }
    void SaveClocks() const { m_clocks.Save(); }
    // Makes the widgets match the enabled clocks; force embeds each of them anew, with its clock's current settings.
    void Sync(bool force);
    void DeleteInstance(const TClockInstance& clock);

    // Changes only the clock's monitor and position, so it serves for copies too.
    static void MoveToMonitor(TClockInstance& clock, int monitor, TMonitorCorner corner);

    // At the pointer.
    void ShowMenu(TClockInstance& clock);

    std::function<void(const std::string& clockId)> OnConfigureClock;

private:
    void SyncWidgets(bool force);
    void DropStaleWidgets();
    void TimerTick();
    std::optional<LRESULT> HandleBroadcast(const TMessage& message);

    TClockCollection m_clocks;
    TSharedGraphics m_graphics;
    std::vector<std::unique_ptr<TDesktopWidget>> m_widgets;
    std::chrono::milliseconds m_nextResyncTick{0};
    bool m_syncing = false;
    bool m_resyncRequested = false;
    bool m_displayChanged = false;
    THiddenWindow m_broadcasts; // Widgets are child windows, and those are not told of display changes.
    TTimer m_timer;
};
