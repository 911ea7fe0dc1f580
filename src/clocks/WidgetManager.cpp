/*
 * Keeps the widgets on the desktop in step with the clock collection and carries out what a
 * clock's menu offers. A change edits the clock first and then calls Sync, which drops widgets
 * whose clock is gone or disabled, creates the lacking ones and updates their layout. The timer
 * drives the rest: a tick drops stale widgets, handles a display change that HandleBroadcast
 * noted, resyncs when due and ticks the widgets. The collection owns the clocks, so a widget may
 * outlive its clock until DropStaleWidgets runs.
 */
#include "clocks/WidgetManager.h"

#include "platform/Format.h"
#include "platform/Scope.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace {

constexpr auto TickInterval = 33ms;
constexpr auto ResyncInterval = 5000ms;
constexpr int CornerInset = 20;

// The list must not be empty: the upper bound would be -1, below the lower one. With two monitors,
// index 5 gives 1 and -3 gives 0.
int ValidMonitor(int index, const std::vector<TMonitor>& monitors)
{
    return std::clamp(index, 0, static_cast<int>(monitors.size()) - 1);
}

} // namespace

TMonitor MonitorOfClock(const TClockInstance& clock)
{
    const auto monitors = Monitors();
    return monitors[ValidMonitor(clock.Monitor, monitors)];
}

void AddMonitorSubmenu(TMenuItem& menu, const std::vector<TMonitor>& monitors, int current,
                       const std::function<void(int monitor)>& moveTo)
{
    TMenuItem& submenu = menu.Add("移动到显示器");
    for (int i = 0; i < std::ssize(monitors); ++i) {
        TMenuItem& item =
            submenu.Add(Format("屏 {}{}", i + 1, monitors[i].Primary ? " · 主屏" : ""), [moveTo, i] { moveTo(i); });
        item.RadioItem = true;
        item.Checked = i == current;
    }
}

TWidgetManager::TWidgetManager()
    : m_broadcasts([this](const TMessage& message) { return HandleBroadcast(message); }),
      m_timer(TickInterval, [this] { TimerTick(); })
{
    m_timer.SetEnabled(true);
    Sync(true);
}

TWidgetManager::~TWidgetManager()
{
    try {
        SaveClocks();
    } catch (const std::exception& error) { // A message box would hold up the exit, or the log-off.
        OutputDebugStringW(Widen(error.what()).c_str());
    }
}

void TWidgetManager::Sync(bool force)
{
    // Calls into the shell's windows let sent messages in.
    m_resyncRequested = true;
    if (m_syncing)
        return;
    const TScopedFlag syncing{m_syncing};
    // A nested call leaves its request in the flag for this loop to pick up. Passes after the
    // first are forced, since the flag does not tell which kind was asked for.
    for (; std::exchange(m_resyncRequested, false); force = true)
        SyncWidgets(force);
}

void TWidgetManager::SyncWidgets(bool force)
{
    DropStaleWidgets();
    for (const auto& clock : m_clocks.Instances()) {
        if (!clock->Enabled)
            continue;
        auto widget = std::ranges::find(m_widgets, clock.get(), &TDesktopWidget::Instance);
        if (widget == m_widgets.end())
            widget = m_widgets.insert(widget, std::make_unique<TDesktopWidget>(*this, m_graphics, *clock));
        (*widget)->UpdateLayout(force);
    }
}

void TWidgetManager::DropStaleWidgets()
{
    // The address is checked before the clock is read, because it may belong to a clock already
    // removed.
    std::erase_if(m_widgets, [this](const auto& widget) {
        return !IsLiveInstance(widget->Instance()) || !widget->Instance()->Enabled;
    });
}

void TWidgetManager::DeleteInstance(const TClockInstance& clock)
{
    if (!IsLiveInstance(&clock))
        return;
    m_clocks.Remove(clock);
    // Comes before the save, which can throw and would then leave a widget pointing at the removed
    // clock.
    DropStaleWidgets();
    SaveClocks();
    Sync(true);
}

void TWidgetManager::MoveToMonitor(TClockInstance& clock, int monitor, TMonitorCorner corner)
{
    using enum TMonitorCorner;
    const auto monitors = Monitors();
    clock.Monitor = ValidMonitor(monitor, monitors);
    const TRect& area = monitors[clock.Monitor].WorkArea;
    const TSize size = ClockPixelSize(clock.Template, clock.Scale, monitors[clock.Monitor].Dpi);
    // The largest position that still fits. In a work area from 0 to 1920, a clock 200 wide has a
    // lastX of 1720, and a right corner puts it at 1700.
    const int lastX = area.Right - size.Width, lastY = area.Bottom - size.Height;
    if (corner >= TopLeft && corner <= BottomRight) {
        clock.X = corner == TopLeft || corner == BottomLeft ? area.Left + CornerInset : lastX - CornerInset;
        clock.Y = corner == TopLeft || corner == TopRight ? area.Top + CornerInset : lastY - CornerInset;
    }
    // The near edge is applied last, so a clock larger than the work area starts at its left or
    // top. KeepPosition gets just this step.
    clock.X = std::max(std::min(clock.X, lastX), area.Left);
    clock.Y = std::max(std::min(clock.Y, lastY), area.Top);
}

void TWidgetManager::ShowMenu(TClockInstance& clock)
{
    // Timers run while the menu is open, so the clock may be gone by the time an item is chosen.
    const auto command = [this, &clock](TNotifyEvent change) {
        // The address is tested before change runs, as change uses the clock by reference.
        return [this, address = &clock, change] {
            if (!IsLiveInstance(address))
                return;
            change();
            Sync(true);
            SaveClocks();
        };
    };
    TPopupMenu menu;
    menu.Add("配置此时钟", command([&] { Fire(OnConfigureClock, std::string{clock.Id}); }));
    menu.Add("锁定位置", command([&] { clock.Locked = !clock.Locked; })).Checked = clock.Locked;
    menu.Add("鼠标穿透", command([&] { clock.Through = !clock.Through; })).Checked = clock.Through;
    menu.Add("开始 / 暂停", command([&] { clock.ToggleRunning(); })).Enabled = IsStopwatchOrTimer(clock.Template);
    menu.Add("复位", command([&] { clock.ResetTimer(); })).Enabled = IsStopwatchOrTimer(clock.Template);
    menu.Add("删除", [&] { DeleteInstance(clock); });
    AddMonitorSubmenu(menu, Monitors(), clock.Monitor, [&](int monitor) {
        const auto move = command([&] { MoveToMonitor(clock, monitor, TMonitorCorner::TopLeft); });
        move();
    });
    menu.Popup(MousePosition());
}

void TWidgetManager::TimerTick()
{
    if (m_syncing)
        return;
    DropStaleWidgets();
    if (std::exchange(m_displayChanged, false)) {
        for (const auto& widget : m_widgets)
            widget->FollowDisplayChange();
    }
    if (const auto now = TickCount(); now >= m_nextResyncTick) {
        m_nextResyncTick = now + ResyncInterval;
        Sync(false);
    }
    for (const auto& widget : m_widgets)
        widget->Tick();
}

std::optional<LRESULT> TWidgetManager::HandleBroadcast(const TMessage& message)
{
    // Noted here and handled in a later tick, so several changes between two ticks cost one pass.
    if (message.Id == WM_DISPLAYCHANGE)
        m_displayChanged = true;
    return std::nullopt;
}
