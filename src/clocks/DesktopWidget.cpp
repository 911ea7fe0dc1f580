#include "clocks/DesktopWidget.h"

#include "clocks/DesktopHost.h"
#include "clocks/WidgetManager.h"
#include "platform/Scope.h"
#include "platform/Screen.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace {

constexpr auto CommittedFramesProperty = L"Vendrel.CommittedFrames";
constexpr auto AlphaSurfaceProperty = L"Vendrel.AlphaSurface";

bool IsLeftButtonDown()
{
    return GetAsyncKeyState(VK_LBUTTON) < 0;
}

// The part of the window that shows, and that the mouse can hit.
TUniqueGdi<HRGN> CreateWidgetRegion(int style, TSize size)
{
    constexpr int RoundInset = 3, Corner = 12;
    const bool round = style == ClockTemplate::Analog || style == ClockTemplate::AnalogStopwatch || IsDialFace(style);
    return TUniqueGdi<HRGN>{
        round ? CreateEllipticRgn(RoundInset, RoundInset, size.Width - RoundInset, size.Height - RoundInset)
              : CreateRoundRectRgn(0, 0, size.Width, size.Height, Corner, Corner)};
}

} // namespace

std::chrono::milliseconds RepaintPeriod(const TClockInstance& clock)
{
    if (clock.Template == ClockTemplate::WorkCountdown || IsStopwatchOrTimer(clock.Template))
        return 33ms;
    return clock.Seconds ? 100ms : 1000ms;
}

class TDesktopWidget::TWidgetWindow : public TWindow {
public:
    explicit TWidgetWindow(TDesktopWidget& widget)
        : TWindow({L"Vendrel.V16.Widget", WS_POPUP, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW}, nullptr,
                  Box(ClampToWorkArea({widget.m_clock.X, widget.m_clock.Y}, widget.m_size), widget.m_size)),
          m_widget(widget)
    {}

    ~TWidgetWindow() override { RemoveProperties(); }

private:
    // Windows asks this of every window before it is destroyed: when this object goes, or with the shell's window.
    void RemoveProperties() const
    {
        if (HWND window = Handle()) {
            RemovePropW(window, CommittedFramesProperty);
            RemovePropW(window, AlphaSurfaceProperty);
        }
    }

    LRESULT WndProc(const TMessage& message) override
    {
        if (message.Id == WM_DESTROY)
            RemoveProperties();
        const auto result = m_widget.HandleMessage(message); // When it gives a result, this window may be gone.
        return result ? *result : DefaultProc(message);
    }

    TDesktopWidget& m_widget;
};

TDesktopWidget::TDesktopWidget(TWidgetManager& manager, TSharedGraphics& graphics, TClockInstance& clock)
    : m_manager(manager), m_graphics(graphics), m_clock(clock)
{}

TDesktopWidget::~TDesktopWidget() = default;

template <class TWork>
void TDesktopWidget::HideOnFailure(TWork work)
{
    try {
        work();
    } catch (const std::exception& error) {
        OutputDebugStringW(Widen(error.what()).c_str());
        m_renderer.reset();
        if (m_window)
            ShowWindow(m_window->Handle(), SW_HIDE); // It would catch the mouse unseen.
    }
}

void TDesktopWidget::UpdateLayout(bool force)
{
    if (m_inLayout)
        return;
    const TScopedFlag inLayout{m_inLayout};
    HideOnFailure([&] {
        const TSize size = ClockPixelSize(m_clock.Template, m_clock.Scale, MonitorOfClock(m_clock).Dpi);
        force |= std::exchange(m_size, size) != size;
        if (!m_window || !IsWindow(m_window->Handle())) { // It dies with the shell.
            m_renderer.reset();
            m_drag.reset();
            m_window = std::make_unique<TWidgetWindow>(*this);
        }
        if (force || !m_renderer || !IsWindow(m_host) || ParentWindowOf(m_window->Handle()) != m_host) {
            SetPosition(ClampToWorkArea({m_clock.X, m_clock.Y}, m_size));
            m_renderer.reset();
            Attach();
            m_raster.emplace(m_size);
            m_renderer.emplace(m_graphics, m_window->Handle(), m_size);
        }
        Commit(true); // Presenting is also how a lost device is noticed.
        PlaceBelowDesktopIcons(m_window->Handle(), m_host, !m_clock.Through);
    });
}

void TDesktopWidget::Attach()
{
    HWND window = m_window->Handle();
    m_host = FindDesktopIconHost(!m_clock.Through);
    if (!EmbedInDesktop(window, m_host, Bounds(), m_clock.Opacity, !m_clock.Through))
        throw EUserError("桌面层暂不可用，请等待 Explorer 恢复");
    SetWindowTextW(window, Widen(m_clock.Name).c_str());
    if (auto region = CreateWidgetRegion(m_clock.Template, m_size); SetWindowRgn(window, region.get(), TRUE))
        region.release(); // The window owns it now.
    SetLayeredWindowAttributes(window, 0, OpacityToAlpha(m_clock.Opacity), LWA_ALPHA);
}

void TDesktopWidget::Commit(bool evenIfUnchanged)
{
    if (!m_renderer || !m_clock.Enabled)
        return;
    if (!m_raster->Render(m_clock, NowUtc()) && !evenIfUnchanged)
        return;
    m_renderer->PresentAlpha(m_raster->Picture());
    SetPropW(m_window->Handle(), CommittedFramesProperty, reinterpret_cast<HANDLE>(m_renderer->FramesPresented()));
    SetPropW(m_window->Handle(), AlphaSurfaceProperty, reinterpret_cast<HANDLE>(TRUE));
}

void TDesktopWidget::FollowDisplayChange()
{
    if (m_drag || m_inLayout)
        return;
    TWidgetManager::MoveToMonitor(m_clock, m_clock.Monitor, TMonitorCorner::KeepPosition);
    UpdateLayout(true);
}

void TDesktopWidget::Tick()
{
    if (m_drag && m_drag->ButtonDown) { // A window that is never active may not hear of the button's release.
        DragTo(MousePosition());
        if (!IsLeftButtonDown())
            EndDrag();
    }
    if (m_clock.Running && IsTimer(m_clock.Template) && m_clock.RemainingMs() == 0) {
        m_clock.ToggleRunning();
        MessageBeep(MB_ICONASTERISK);
        m_manager.SaveClocks();
    }
    if (const auto now = TickCount(); now >= m_nextPaintTick) {
        m_nextPaintTick = now + RepaintPeriod(m_clock);
        HideOnFailure([this] { Commit(false); });
    }
}

std::optional<LRESULT> TDesktopWidget::HandleMessage(const TMessage& message)
{
    if (!m_manager.IsLiveInstance(&m_clock))
        return std::nullopt;
    switch (message.Id) {
    case WM_PAINT:
        ValidateRect(m_window->Handle(), nullptr);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        return m_clock.Through ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDOWN:
        if (m_clock.Locked || m_clock.Through)
            break;
        BeginDrag(message.Point());
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (m_drag) {
            DragTo(WindowRect(m_window->Handle()).TopLeft() + message.Point());
            if (message.Id == WM_LBUTTONUP)
                EndDrag();
        }
        return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        if (!m_drag)
            break;
        EndDrag();
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!IsStopwatchOrTimer(m_clock.Template))
            break;
        m_clock.ToggleRunning();
        m_manager.SaveClocks();
        return 0;
    case WM_RBUTTONUP:
        m_manager.ShowMenu(m_clock);
        return 0;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
        FollowDisplayChange();
        return 0;
    }
    return std::nullopt;
}

void TDesktopWidget::SetPosition(TPoint position)
{
    m_clock.X = position.X;
    m_clock.Y = position.Y;
}

void TDesktopWidget::BeginDrag(TPoint grip)
{
    SetCapture(m_window->Handle());
    m_drag = TDrag{Bounds().TopLeft(), grip, IsLeftButtonDown()};
}

void TDesktopWidget::DragTo(TPoint pointer)
{
    SetPosition(pointer - m_drag->Grip);
    const TPoint inHost = ScreenToHost(m_host, Bounds().TopLeft());
    SetWindowPos(m_window->Handle(), nullptr, inHost.X, inHost.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TDesktopWidget::EndDrag()
{
    const bool moved = std::exchange(m_drag, std::nullopt)->Origin != Bounds().TopLeft();
    if (GetCapture() == m_window->Handle())
        ReleaseCapture();
    if (!moved)
        return; // Embedding it anew would make it blink, and could lose the second half of a double-click.
    const auto monitors = Monitors();
    const auto nearest = std::ranges::find(monitors, MonitorOfRect(Bounds()).Handle, &TMonitor::Handle);
    if (nearest != monitors.end())
        m_clock.Monitor = static_cast<int>(nearest - monitors.begin());
    UpdateLayout(true);
    m_manager.SaveClocks();
}
