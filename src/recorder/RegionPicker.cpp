// A region frame's windows: making, placing and dragging them. Its states and its commands have files of their own.
#include "recorder/RegionPicker.h"

#include "platform/Scope.h"
#include "platform/Screen.h"
#include "recorder/FrameToolbar.h"
#include "recorder/RecordOverlay.h"
#include "recorder/RecordingMenuWindow.h"

using namespace std::chrono_literals;

namespace {

// Keeps a border, a toolbar and a grip arranged around one rectangle. SetRegion decides which
// changes the current state allows, shapes the border and then lays out the other windows by it. A
// drag goes from BeginDrag through ContinueDrag, which calls SetRegion for each step, to EndDrag,
// which saves the settings. The toolbar and the grip must exist before the first SetRegion, as the
// layout uses them unchecked.
constexpr auto CountdownInterval = 100ms;
constexpr int HighestDpi = 768;

} // namespace

TRegionPicker::TRegionPicker(const TRect& region, TFrameKind kind)
    : TRegionAccessory(L"Vendrel.RegionFrame", nullptr, true), m_kind(kind), m_settings(LoadFrameSettings(kind)),
      m_countdownTimer(CountdownInterval, [this] { CountdownTick(); })
{
    m_toolbar = std::make_unique<TFrameToolbar>(*this, kind);
    m_grip = std::make_unique<TRegionAccessory>(L"Vendrel.FrameGrip", this, true);
    m_menuWindow = std::make_unique<TRecordingMenuWindow>(*m_toolbar);
    SetText("区域框");
    OnDpiChanged = [this](int dpi) {
        m_frameDpi = std::clamp(dpi, DesignDpi, HighestDpi);
        // A new DPI can be reported in the middle of SetRegion, when the border lands on another
        // monitor. SetRegion lays out the toolbar itself afterwards, so a layout here would work
        // with half-updated places.
        if (!m_settingRegion)
            LayoutToolbar();
    };
    for (auto* window : Windows()) {
        window->OnKeyDown = [this](TKeyEvent& event) { FrameKeyDown(event); };
        window->OnCloseQuery = [this] { // Alt+F4 must not hide just one of the three.
            RequestClose();
            return false;
        };
    }
    OnContextMenu = m_toolbar->OnContextMenu = [this](TPoint at) { ShowMenu(TFrameMenu::Main, at); };

    m_toolbar->OnAction = [this](TFrameAction action) { RunFrameCommand(action); };
    m_toolbar->OnMenu = [this](TFrameMenu menu, TPoint at) { ShowToolbarMenu(menu, at); };
    m_toolbar->OnStart = [this] { Running() ? FireFrameCommand(fcStop) : StartWithDelay(); };
    m_toolbar->OnPause = [this] {
        // When idle, StartWithDelay would begin a countdown instead of pausing, so the press is
        // dropped.
        if (Running())
            StartWithDelay();
    };
    m_menuWindow->IsOverToggleButton = [this] { return m_toolbar->IsOverMenuButton(MousePosition()); };
    m_grip->SetColor(BorderColor());
    m_grip->SetCursor(IDC_SIZENWSE);

    MakeDragHandle(*this, std::nullopt);
    MakeDragHandle(*m_grip, TDragZone::BottomRight);
    MakeDragHandle(*m_toolbar, TDragZone::Move);
    MakeDragHandle(m_toolbar->SizeLabel(), TDragZone::Move);

    ApplyTopmost();
    SetRegion(region);
    ShowState();
}

TRegionPicker::~TRegionPicker()
{
    SaveSettings();
}

void TRegionPicker::SetRegion(const TRect& rect)
{
    const TRect before = Region();
    // Setting the same rectangle again passes even during a run, which lets ShowNoActivate refresh
    // the layout. A recording of 800x600 may move but not become 801x600; a live frame may do
    // neither.
    const bool refused = Running() && rect != before && (IsLive() || m_screenshotMode || rect.Size() != before.Size());
    if (refused || m_settingRegion)
        return;
    {
        const TScopedFlag settingRegion{m_settingRegion};
        const TRect screen = GetVirtualScreenRect();
        m_settings.Region = Running() ? rect.MovedInto(screen) : FitRegion(rect, screen);
        ShapeBorder(screen);
        m_frameDpi = MonitorAtPoint(Region().Center()).Dpi;
        LayoutToolbar();
        m_grip->SetPixelBounds(GripBounds(Region(), screen, m_frameDpi));
        ApplyToolbarOpacity();
    }
    // Compares the stored region, as fitting may have undone the move. The flag is down again
    // here, so a handler may call SetRegion.
    if (Running() && !IsLive() && Region() != before)
        Fire(OnRegionChanged, Region());
}

void TRegionPicker::ShowNoActivate()
{
    SetRegion(Region());
    TForm::ShowNoActivate();
    if (!m_toolbarDimmed)
        m_toolbar->ShowNoActivate();
    if (!Running())
        m_grip->ShowNoActivate();
}

void TRegionPicker::BringToTop()
{
    ShowNoActivate();
    for (auto* window : Windows())
        window->SetStayOnTop(true);
}

void TRegionPicker::SetScreenshotMode(bool on)
{
    m_screenshotMode = on;
    for (auto* window : Windows())
        window->ClickThrough = on;
    if (on) {
        // m_drag is emptied before the release, because losing the capture calls EndDrag, which
        // would otherwise save a second time.
        if (std::exchange(m_drag, std::nullopt))
            ReleaseCapture();
        SaveSettings();
        CloseMenu();
    } else if (!m_settings.Topmost) {
        ApplyTopmost();
    }
}

void TRegionPicker::CloseFrame()
{
    CloseMenu();
    // A countdown left running would ask for a start from a hidden frame.
    StopCountdown();
    m_toolbar->Hide();
    m_grip->Hide();
    if (m_overlay) {
        m_overlay->LeaveDrawing();
        m_overlay->Hide();
    }
    Hide();
}

std::array<TRegionAccessory*, 3> TRegionPicker::Windows()
{
    return {this, m_toolbar.get(), m_grip.get()};
}

LRESULT TRegionPicker::WndProc(const TMessage& message)
{
    // The window exists before the toolbar does, and can be told of a display change while that is being made.
    if (message.Id == WM_DISPLAYCHANGE && m_toolbar) {
        LayoutToolbar();
        return 0;
    }
    return TRegionAccessory::WndProc(message);
}

void TRegionPicker::ShapeBorder(const TRect& screen)
{
    // Along a screen edge the outer border is cut off. The hole still begins one border width
    // inside the window, so the border stays visible there by covering the region's outermost
    // pixels.
    const TRect clipped = Region().Inflated(FrameBorderWidth).Intersection(screen);
    const TSize size{std::max(1, clipped.Width()), std::max(1, clipped.Height())};
    const bool resized = size != Bounds().Size();
    SetPixelBounds(Box(clipped.TopLeft(), size));
    // The shape is relative to the window, so a mere move keeps it.
    if (!resized)
        return;
    const RECT outside = Box({}, size), inside = Box({}, size).Inflated(-FrameBorderWidth);
    TUniqueGdi<HRGN> border{CreateRectRgnIndirect(&outside)};
    const TUniqueGdi<HRGN> hole{CreateRectRgnIndirect(&inside)};
    CombineRgn(border.get(), border.get(), hole.get(), RGN_DIFF);
    SetShape(std::move(border));
}

void TRegionPicker::LayoutToolbar()
{
    // The overlay is placed by the toolbar's new bounds, so the toolbar goes first.
    m_toolbar->Arrange(Region(), m_frameDpi);
    if (m_overlay)
        m_overlay->Place(Region(), m_toolbar->Bounds());
}

void TRegionPicker::ApplyToolbarOpacity()
{
    // Maps 0 to FullOpacity onto 0 to 255; a quarter of FullOpacity gives 63.75, rounded to 64.
    const auto alpha = static_cast<BYTE>(Round(m_settings.Opacity * 255.0 / FullOpacity));
    m_toolbar->SetAlpha(alpha);
    if (m_overlay)
        m_overlay->ToolWindow().SetAlpha(alpha);
}

void TRegionPicker::ApplyTopmost()
{
    for (auto* window : Windows())
        window->SetStayOnTop(m_settings.Topmost);
    if (m_overlay) {
        m_overlay->SetStayOnTop(m_settings.Topmost);
        m_overlay->ToolWindow().SetStayOnTop(m_settings.Topmost);
    }
}

// A settings file that cannot be written is reported, but keeps nobody from recording.
void TRegionPicker::SaveSettings() noexcept
{
    RunHandler(THandlerKind::Recurring, [this] { SaveFrameSettings(m_kind, m_settings); });
}

// Without a zone, the place of the press on the border decides.
void TRegionPicker::MakeDragHandle(TControl& handle, std::optional<TDragZone> zone)
{
    handle.OnMouseDown = [this, &handle, zone](const TMouseEvent& event) {
        CloseMenu();
        // During a run only a handle made with the Move zone drags, and only on a recording frame;
        // the border has no zone and so stays put. Otherwise dragging is open when idle and during
        // the countdown, but not in the Starting state.
        const bool allowed = Running() ? !IsLive() && zone == TDragZone::Move : m_state != TState::Starting;
        if (event.Button == TMouseButton::Left && allowed && !m_screenshotMode)
            BeginDrag(zone.value_or(DragZoneAt(event.Position, Bounds().Size())),
                      handle.ClientToScreen(event.Position));
    };
    handle.OnMouseMove = [this, zone](const TMouseEvent& event) {
        if (m_drag)
            ContinueDrag();
        else if (!zone)
            SetCursor(Running() ? IDC_ARROW : DragZoneCursor(DragZoneAt(event.Position, Bounds().Size())));
    };
    handle.OnMouseUp = [this](const TMouseEvent& event) {
        if (m_drag && event.Button == TMouseButton::Left) {
            ContinueDrag();
            EndDrag();
        }
    };
    handle.OnCaptureLost = [this] { EndDrag(); };
}

void TRegionPicker::BeginDrag(TDragZone zone, TPoint cursor)
{
    m_drag = TDrag{zone, Region(), cursor};
}

void TRegionPicker::ContinueDrag()
{
    // Each step is reckoned from the start of the drag, so limits and rounding do not add up. With
    // the left edge at 100, moving the pointer 30 pixels right and back gives 130, then 100 again.
    const TRect rect = ResizeRectByHandle(m_drag->StartRegion, GetVirtualScreenRect(), m_drag->Zone,
                                          MousePosition() - m_drag->StartCursor);
    SetRegion(m_settings.Ratio > 0 && m_drag->Zone != TDragZone::Move ? WithRatio(rect, m_settings.Ratio) : rect);
}

void TRegionPicker::EndDrag()
{
    // Both the button's release and a lost capture lead here; the exchange lets just the first of
    // them save.
    if (std::exchange(m_drag, std::nullopt))
        SaveSettings();
}
