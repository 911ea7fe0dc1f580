/*
 * Shows a frozen picture of the screen dimmed, and lets the user drag a rectangle or click a
 * window to choose part of it. Mouse events and, for a screenshot, a timer update the pointer, the
 * hovered window and the drag; Refresh() then condenses these into a TScene and invalidates only
 * what differs from the previous one. Paint() draws from that stored scene alone, so each change
 * of state has to be followed by Refresh(). Positions are kept in client pixels, and m_origin is
 * added or subtracted wherever screen coordinates are needed.
 */
#include "capture/ScreenSelector.h"

#include "capture/CaptureLook.h"
#include "capture/CaptureWindowFinder.h"
#include "forms/Clipboard.h"
#include "platform/Screen.h"
#include "settings/ActionShortcuts.h"

namespace {

constexpr std::chrono::milliseconds PollInterval{30};
constexpr int HoverPenWidth = 2; // At 96 dpi, as the selection's frame line.
constexpr TPoint HintOffset{20, 18};

std::string HintText(TSelectorMode mode)
{
    const std::string cancel = ActionShortcutText(eaCancel) + " 取消";
    switch (mode) {
    case smRecordRegion:
        return "拖动框选录屏区域，松开后调整区域框 · " + cancel;
    case smLiveRegion:
        return "拖动框选直播区域，松开后调整区域框 · " + cancel;
    default:
        return "拖动框选 · 松开后编辑 · 双击复制 · " + ActionShortcutText(eaPin) + " 贴到屏幕 · " + cancel;
    }
}

TFont HintFont(int dpi)
{
    return {.Height = ScaleForDpi(PointsToPixels(10), dpi)};
}

int HoverPen(int dpi)
{
    return std::max(1, ScaleForDpi(HoverPenWidth, dpi));
}

// The top bit of the result marks a key that is down at this moment, and it is the sign bit of the
// SHORT, hence the test for a negative value.
bool IsKeyDownNow(int key)
{
    return GetAsyncKeyState(key) < 0;
}

} // namespace

// m_origin reads the member m_screen, as the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so m_screen has to stay declared before m_origin.
TScreenSelector::TScreenSelector(TSelectorMode mode, TFrozenScreen screen)
    : TForm({.StayOnTop = true, .AutoScale = false}), m_mode(mode), m_screen(std::move(screen)),
      m_origin(m_screen.Origin.TopLeft()), m_hint(HintText(mode)),
      m_pollTimer(PollInterval, [this] { PollInspector(); })
{
    SetName("ScreenSelector");
    SetPixelBounds(m_screen.Origin);
    SetCursor(IDC_CROSS);
    DoubleBuffered = false; // Until the first paint: that cannot flicker, and the user is waiting for it.
    OnCaptureLost = [this] { EndDrag(); };
    TrackPointer(MousePosition() - m_origin);
    Refresh();
}

TSelectorResult TScreenSelector::Execute()
{
    // The timer is what drives the colour inspector, so m_inspecting stays false when a recording
    // or live region is chosen.
    m_pollTimer.SetEnabled(m_mode == smScreenshot);
    const TModalResult result = ShowModal();
    m_pollTimer.SetEnabled(false);
    if (result != TModalResult::Ok)
        return srCancelled;
    return m_mode == smScreenshot ? srEditInPlace : srRegionChosen;
}

void TScreenSelector::Paint(TCanvas& canvas)
{
    DoubleBuffered = true;
    canvas.Draw({}, m_screen.Dimmed);
    if (const TRect& hover = m_scene.Hover; !hover.IsEmpty()) {
        canvas.Draw(hover.TopLeft(), m_screen.Image, hover);
        canvas.Rectangle(hover, NoFill, TPen{SelectionColor, HoverPen(m_scene.Dpi)});
    }
    if (const auto& frame = m_scene.Selection) {
        canvas.Draw(frame->Rect.TopLeft(), m_screen.Image, frame->Rect);
        DrawSelectionFrame(canvas, frame->Rect, frame->Dpi);
        DrawSizeBadge(canvas, *frame, ClientRect());
    }
    const TRect hint = HintRect(m_scene);
    canvas.FillRect(hint, CaptureLook::Panel);
    canvas.SetFont(HintFont(m_scene.Dpi));
    canvas.Text(hint.TopLeft(), m_hint, White);
    if (m_scene.Inspector)
        m_scene.Inspector->Paint(canvas, m_screen);
}

void TScreenSelector::MouseDown(const TMouseEvent& event)
{
    if (event.Button == TMouseButton::Right) {
        SetMouseCapture(false);
        EndModal(TModalResult::Cancel);
    } else if (event.Button == TMouseButton::Left) {
        // Must come before m_drag is set: TrackPointer() leaves m_hover alone during a drag, and
        // the window under the press is what a click takes.
        TrackPointer(event.Position);
        m_drag = TDrag{event.Position, m_hover};
        m_selection = Box(event.Position, {});
        Refresh();
    }
}

void TScreenSelector::MouseMove(const TMouseEvent& event)
{
    TrackPointer(event.Position);
    if (m_drag)
        DragTo(event.Position);
    Refresh();
}

void TScreenSelector::MouseUp(const TMouseEvent& event)
{
    if (event.Button != TMouseButton::Left || !m_drag)
        return;
    DragTo(event.Position);
    // A result of 40 × 1 pixels, or a click where there is no window to take, only ends the drag;
    // the selector stays open for another try.
    if (std::min(m_selection.Width(), m_selection.Height()) >= SmallestSelectionSide)
        EndModal(TModalResult::Ok);
    else
        EndDrag();
}

void TScreenSelector::KeyDown(TKeyEvent& event)
{
    event.Handled = MatchesActionShortcut(eaCancel, event.Key, event.Shift);
    if (event.Handled)
        EndModal(TModalResult::Cancel);
}

void TScreenSelector::DragTo(TPoint point)
{
    point = Box(point, {}).MovedInto(m_screen.Image.Bounds()).TopLeft();
    // Cleared for the rest of the drag, so coming back to the anchor does not bring the window's
    // rectangle back.
    if (ExceedsDragDistance(point - m_drag->Anchor))
        m_drag->SnapRect = {};
    m_selection = m_drag->SnapRect.IsEmpty() ? RectBetween(m_drag->Anchor, point) : m_drag->SnapRect;
}

void TScreenSelector::EndDrag()
{
    // m_selection keeps its old value; CurrentScene() shows it only while m_drag is set.
    m_drag.reset();
    Refresh();
}

void TScreenSelector::TrackPointer(TPoint point)
{
    const TRect bounds = m_screen.Image.Bounds();
    // Kept on a pixel of the image even when the mouse is outside, since PollInspector() reads the
    // colour there.
    m_pointer = bounds.NearestPixel(point);
    if (m_mode == smScreenshot && !m_drag)
        m_hover = FindCapturableWindowAt(m_pointer + m_origin, Handle()).Bounds.Offset(-m_origin).Intersection(bounds);
}

void TScreenSelector::PollInspector()
{
    // True only at the poll where the key goes from up to down: exchange() stores the new state
    // and gives the old one. A key held over ten polls therefore counts once.
    const auto justPressed = [](TEditorAction action, bool& wasDown) {
        const bool down = IsInspectorKeyDown(action, IsKeyDownNow);
        return !std::exchange(wasDown, down) && down;
    };
    // Both keys are polled before m_inspecting is looked at, so that their stored states stay
    // current. Otherwise a key already held when the inspector opens would count as a fresh press.
    const bool switchFormat = justPressed(eaColorFormat, m_formatKeyDown);
    const bool copy = justPressed(eaColorCopy, m_copyKeyDown);
    m_inspecting = IsInspectorHoldDown(IsKeyDownNow);
    if (m_inspecting && switchFormat)
        m_hexColours = !m_hexColours;
    TrackPointer(MousePosition() - m_origin);
    Refresh();
    if (m_inspecting && copy)
        SetClipboardText(FormatColourText(m_screen.Image.ColorAt(m_pointer), m_hexColours));
}

TScreenSelector::TScene TScreenSelector::CurrentScene() const
{
    const TMonitor monitor = MonitorAtPoint(m_pointer + m_origin);
    TScene scene{.WorkArea = monitor.WorkArea.Offset(-m_origin), .Dpi = monitor.Dpi};
    if (m_drag)
        scene.Selection =
            TSelectionFrame{m_selection, m_selection.Size(), MonitorOfRect(m_selection.Offset(m_origin)).Dpi};
    else
        scene.Hover = m_hover;
    if (m_inspecting) {
        // The panel is placed with regard to what the user is looking at: the selection during a
        // drag, else the hovered window.
        const TRect avoid = m_drag ? m_selection : m_hover;
        scene.Inspector = TColourInspector{m_pointer, PlaceInspectorPanel(m_pointer, avoid, scene.WorkArea, scene.Dpi),
                                           m_hexColours, scene.Dpi};
    }
    return scene;
}

void TScreenSelector::Refresh()
{
    // The new scene is stored before anything is invalidated, so the paint that follows draws the
    // same state that the regions were computed from.
    const TScene before = std::exchange(m_scene, CurrentScene());
    const TScene& after = m_scene;
    const TRect bounds = ClientRect();
    TRegion changed;
    // While a selection merely changes, only the differing parts are painted again. When it
    // appears or disappears, the loop below adds its whole rectangle, because the picture inside
    // turns from dimmed to bright or back.
    if (before.Selection && after.Selection && before.Selection != after.Selection)
        changed.Add(SelectionChangeRegion(*before.Selection, *after.Selection, bounds));
    // Each difference is added for both scenes: the old place has to be cleared and the new one
    // drawn.
    for (const TScene* scene : {&before, &after}) {
        if ((before.Hover != after.Hover || before.Dpi != after.Dpi) && !scene->Hover.IsEmpty())
            changed.Add(scene->Hover.Inflated(HoverPen(scene->Dpi)));
        if (before.Selection.has_value() != after.Selection.has_value() && scene->Selection)
            changed.Add(SelectionRepaintRect(*scene->Selection, bounds));
        if (before.WorkArea != after.WorkArea || before.Dpi != after.Dpi)
            changed.Add(HintRect(*scene));
        if (before.Inspector != after.Inspector && scene->Inspector)
            changed.Add(scene->Inspector->Region(bounds));
    }
    changed.Invalidate(Handle());
}

TRect TScreenSelector::HintRect(const TScene& scene) const
{
    return Box(scene.WorkArea.TopLeft() + HintOffset, MeasureText(m_hint, HintFont(scene.Dpi)));
}
