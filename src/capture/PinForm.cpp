// TPinForm's windows: making, placing and painting them.
#include "capture/PinForm.h"

#include "capture/AnnotationCursor.h"
#include "capture/ToolbarPlacement.h"

// Sets up the editor first, then the tool window, which is given it, and the shadow, owned by this
// window. m_viewportOrigin starts at the editor's origin, so the first ApplyImageBounds sees no
// shift. A backdrop creates the overlay, whose existence is what Editing() tests.
TPinForm::TPinForm(TBitmap bitmap, TPoint topLeft, std::optional<TFrozenScreen> backdrop, TImageRequest onImageAction,
                   TImageRequest onStoreImage)
    : TForm({.StayOnTop = true, .AutoScale = false}), m_onImageAction(std::move(onImageAction)),
      m_onStoreImage(std::move(onStoreImage)), m_editor(std::move(bitmap), topLeft), m_viewportOrigin(topLeft),
      m_toolWindow(*this, m_editor), m_shadow(Handle())
{
    if (backdrop) {
        m_backdrop = std::move(backdrop->Image);
        m_backdropRect = backdrop->Origin;
        // Has to be settled before Dimmed is moved into the overlay.
        const TRect covered = backdrop->Dimmed.IsEmpty() ? GetVirtualScreenRect() : m_backdropRect;
        m_overlay = std::make_unique<TCaptureEditOverlay>(*this, std::move(backdrop->Dimmed), covered);
        RouteMouse(*m_overlay, &TPinForm::PressOverlay);
    }
    SetColor(CaptureLook::Panel);
    SetPixelBounds(m_editor.Viewport());
    WireToolWindow();
    RouteMouse(*this, &TPinForm::PressImage);
    OnDoubleClick = [this] { RunCommand(TPinCommand::Copy); };
    OnContextMenu = [this](TPoint point) {
        // A drag still under way is finished before the menu takes over the mouse.
        EndGesture();
        BuildMenu().Popup(point, Handle());
    };
    OnBoundsChanged = [this] { PlaceToolWindow(); };
    OnDpiChanged = [this](int) { PlaceToolWindow(); };
    OnActivate = [this] { m_toolWindow.Refresh(m_tool, Editing()); }; // Its hints name keys that may have changed.
    OnClose = [this] {
        EndGesture();
        ReleaseOverlay();
        m_toolWindow.Hide();
        m_shadow.SetShown(false);
    };
    ApplyImageBounds();

    // Before the windows that it owns, so that each of these comes to lie above the one before.
    Show();
    if (m_overlay)
        m_overlay->ShowNoActivate();
    m_shadow.SetShown(true);
    m_toolWindow.ShowNoActivate();
    BringToFront();
}

void TPinForm::Paint(TCanvas& canvas)
{
    if (m_selectionDrag)
        PaintSelectionPreview(canvas, ClientRect());
    else
        m_reduced.Draw(canvas, ClientRect(), Image(), m_editor.Revision());
    if (!Editing())
        return;
    constexpr int RoomForBadge = 42;
    TSelectionFrame frame = CurrentFrame();
    // At 96 DPI, a frame 30 pixels below the overlay's top lacks the 42 that the badge needs above
    // it, so the badge is drawn inside the picture.
    const bool badgeInside = frame.Rect.Top - ScaleForDpi(RoomForBadge, frame.Dpi) < m_overlay->Bounds().Top;
    // The test above needed screen coordinates; drawing needs the window's own.
    frame.Rect = ClientRect();
    DrawSelectionFrame(canvas, frame.Rect, frame.Dpi);
    if (badgeInside)
        DrawSizeBadge(canvas, frame, ClientRect());
}

void TPinForm::WireToolWindow()
{
    m_toolWindow.OnTool = [this](TAnnotationTool tool) { SetTool(tool); };
    m_toolWindow.OnCommand = [this](TPinCommand command) { RunCommand(command); };
    m_toolWindow.OnKeyDown = [this](TKeyEvent& event) { KeyDown(event); };
    // Refusing to close keeps the window, which is a member here, for later: pinned, it is only
    // hidden, and while editing it stays shown.
    m_toolWindow.OnCloseQuery = [this] {
        SetToolbarShown(Editing());
        return false;
    };
    RouteMouse(m_toolWindow, &TPinForm::PressToolWindow);
}

// Brings every window up to date after a change of the image, the zoom or the state.
void TPinForm::ApplyImageBounds()
{
    const TPoint origin = m_editor.Viewport().TopLeft();
    // The exchange makes each change of the editor's origin count once. While editing, the window
    // moves by the shift, so undoing a viewport change also brings back its place; a pinned window
    // stays where it is and the shift is dropped.
    const TPoint shift = origin - std::exchange(m_viewportOrigin, origin);
    SetText(Editing() ? "截图编辑" : "截图 · 拖动图片移动");
    // Pinned, a paint is one copy of the picture, which cannot flicker; a back buffer would only add a copy to every
    // pen move. While editing, the frame and the badge are drawn over the picture.
    DoubleBuffered = Editing();
    SetPixelBounds(
        Box(Bounds().TopLeft() + (Editing() ? m_zoom.ToWindow(shift) : TPoint{}), m_zoom.ToWindow(Image().Size())));
    PlaceToolWindow();
    m_toolWindow.Refresh(m_tool, Editing());
    Invalidate();
}

void TPinForm::PlaceToolWindow()
{
    // While the selection is dragged only the overlay follows; the shadow and the tool window stay
    // as they were.
    if (m_selectionDrag)
        return m_overlay->UpdateHoles(CurrentFrame(), {});
    m_shadow.Place(Bounds());
    const TToolWindowPlace place = PlacePinToolWindow(Bounds(), MonitorOfRect(Bounds()));
    m_toolWindow.SetDpi(place.Dpi);
    m_toolWindow.SetPixelBounds(place.Bounds);
    if (m_overlay)
        m_overlay->UpdateHoles(CurrentFrame(), place.Bounds);
    UpdateCursor();
}

TSelectionFrame TPinForm::CurrentFrame() const
{
    // The rectangle is in window pixels and the size in image pixels, so they differ at a zoom
    // other than 100%.
    const TRect window = m_selectionDrag ? m_selectionDrag->WindowRect() : Bounds();
    return {window, m_selectionDrag ? m_selectionDrag->Selection.Size() : Image().Size(), MonitorOfRect(window).Dpi};
}

void TPinForm::SetTool(TAnnotationTool tool)
{
    m_tool = tool;
    m_toolWindow.Refresh(m_tool, Editing());
    UpdateCursor();
}

// A grip wins over the tool. PlaceToolWindow calls this again after a move, as the pen's cursor
// depends on the monitor's DPI.
void TPinForm::UpdateCursor(TGrip grip)
{
    if (grip != TGrip::None)
        SetCursor(GripCursor(grip));
    else if (m_tool == atPen || m_tool == atHighlighter)
        SetCursor(GetAnnotationCursor(MonitorOfRect(Bounds()).Dpi));
    else
        SetCursor(m_tool == atMove ? IDC_SIZEALL : m_tool == atText ? IDC_IBEAM : IDC_CROSS);
    if (m_overlay)
        m_overlay->SetCursor(GripCursor(grip));
}

void TPinForm::ReleaseOverlay()
{
    // Moving the pointer out leaves m_overlay null, which ends the editing state, so anything that
    // asks Editing() about the old state must run before.
    Application().Release(std::move(m_overlay));
    m_backdrop = {};
}

TPinForm& ShowPinFromSelector(TScreenSelector& selector, TImageRequest onImageAction, TImageRequest onStoreImage)
{
    TFrozenScreen screen = selector.TakeScreen();
    const TRect selection = selector.Selection();
    // The crop is in the picture's coordinates. With a monitor left of the main one, the origin
    // may be at -1920, and a selection at -1800 is then cropped from 120.
    TBitmap bitmap = screen.Image.Crop(selection.Offset(-screen.Origin.TopLeft()));
    return Application().CreateForm<TPinForm>(std::move(bitmap), selection.TopLeft(), std::move(screen),
                                              std::move(onImageAction), std::move(onStoreImage));
}

TPinForm& ShowPinEditFromBitmap(TBitmap bitmap, TPoint topLeft, TImageRequest onImageAction)
{
    // The bitmap serves as its own backdrop, cloned before it is moved into the form. The empty
    // Dimmed replaces the default darkened copy and makes the constructor cover the whole virtual
    // screen.
    TFrozenScreen backdrop{Box(topLeft, bitmap.Size()), bitmap.Clone(), TBitmap{}};
    return Application().CreateForm<TPinForm>(std::move(bitmap), topLeft, std::move(backdrop), std::move(onImageAction),
                                              nullptr);
}

TPinForm& ShowPinFromBitmap(TBitmap bitmap, TPoint topLeft, TImageRequest onImageAction)
{
    // Without a backdrop there is no overlay, so the window is pinned from the start.
    return Application().CreateForm<TPinForm>(std::move(bitmap), topLeft, std::nullopt, std::move(onImageAction),
                                              nullptr);
}

bool IsPinFormEditing()
{
    return std::ranges::any_of(Application().Forms(), [](const TForm* form) {
        const auto* pin = dynamic_cast<const TPinForm*>(form);
        return pin && pin->Editing();
    });
}

void KeepClearOfPinTools(TForm& window, TSize smallest)
{
    constexpr int Gap = 8;
    const TMonitor monitor = MonitorOfRect(window.Bounds());
    TRect tools; // Those on other monitors are not in the way.
    for (const TForm* form : Application().Forms()) {
        if (const auto* pin = dynamic_cast<const TPinForm*>(form))
            tools = tools.Union(pin->ToolWindowBounds().Intersection(monitor.WorkArea));
    }
    // Hidden tool windows give an empty rectangle, so with none in view the window keeps its
    // place.
    if (!tools.IsEmpty())
        window.SetPixelBounds(
            PlaceClearOf(window.Bounds(), tools.Inflated(ScaleForDpi(Gap, monitor.Dpi)), monitor.WorkArea, smallest));
}
