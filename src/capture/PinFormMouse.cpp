// TPinForm's mouse input, from the picture, the tool window's background and the overlay alike. A gesture is a
// stroke, a drag of the window, or a drag of the selection.
#include "capture/PinForm.h"

#include "forms/Dialogs.h"

// Every position goes on in screen coordinates, so the same handlers serve windows that lie in
// different places. The handlers keep a reference to source, which must therefore outlive them.
void TPinForm::RouteMouse(TForm& source, void (TPinForm::*leftDown)(TPoint))
{
    source.OnMouseDown = [=, this, &source](const TMouseEvent& event) {
        // The second press of a double click starts no gesture on this form. On the other windows
        // it counts as an ordinary press.
        const bool copying = event.Double && &source == this;
        if (event.Button == TMouseButton::Left && !copying)
            (this->*leftDown)(source.ClientToScreen(event.Position));
    };
    source.OnMouseMove = [this, &source](const TMouseEvent& event) {
        MovePointer(source.ClientToScreen(event.Position));
    };
    source.OnMouseUp = [this, &source](const TMouseEvent& event) {
        if (event.Button != TMouseButton::Left)
            return;
        // The gesture first moves to the point of release, so it ends there even when no move was
        // reported just before.
        MovePointer(source.ClientToScreen(event.Position));
        EndGesture();
    };
    source.OnCaptureLost = [this] {
        if (GetCapture() != Handle()) // Otherwise the drag has only been handed over to this window.
            EndGesture();
    };
}

// A grip at the window's edge wins over the chosen tool, so the selection can be resized while
// drawing.
void TPinForm::PressImage(TPoint point)
{
    if (const TGrip grip = HitTestPinGrip(point); grip != TGrip::None) {
        BeginSelectionDrag(grip, point);
    } else if (m_tool == atMove) {
        PressToolWindow(point);
    } else if (m_tool != atText) {
        const int64_t revision = m_editor.Revision();
        m_editor.BeginStroke(m_tool, ImagePoint(point));
        m_reduced.Follow(revision, m_editor.Revision()); // The stroke starts on a copy of the same pixels.
    } else if (const auto text = AskText("文字标注", "输入文字", {},
                                         [](TForm& dialog) { KeepClearOfPinTools(dialog, dialog.Bounds().Size()); })) {
        m_editor.DrawTextAt(ImagePoint(point), *text);
        ApplyImageBounds();
    }
}

void TPinForm::PressToolWindow(TPoint point)
{
    if (!m_locked)
        m_windowDrag = TWindowDrag{point, Bounds().TopLeft()};
}

void TPinForm::PressOverlay(TPoint point)
{
    if (const TGrip grip = HitTestPinGrip(point); grip != TGrip::None)
        BeginSelectionDrag(grip, point);
    else
        RunCommand(TPinCommand::Pin);
}

void TPinForm::MovePointer(TPoint point)
{
    if (m_selectionDrag) {
        UpdateSelectionDrag(point);
    } else if (m_windowDrag) {
        DragWindow(point);
    } else if (m_editor.Stroking()) {
        // The stroke reports the changed area in image pixels. It is scaled to the window and
        // widened by two pixels on each side before repainting.
        const TRect changed = m_editor.MoveStroke(ImagePoint(point));
        m_reduced.Changed(changed);
        Invalidate(Box(m_zoom.ToWindow(changed.TopLeft()), m_zoom.ToWindow(changed.Size())).Inflated(2));
    } else {
        UpdateCursor(HitTestPinGrip(point));
    }
}

void TPinForm::DragWindow(TPoint point)
{
    // The distance is measured from the press, not from the last move, so errors cannot add up. A
    // press at (500, 300) with the window at (400, 200) and the pointer now at (530, 310) puts the
    // window at (430, 210).
    const TPoint moved = point - m_windowDrag->PressPoint;
    if (!m_windowDrag->Moving && !ExceedsDragDistance(moved))
        return;
    // Once set, this keeps the drag going even when the pointer returns close to where it was
    // pressed.
    m_windowDrag->Moving = true;
    if (!Editing())
        return SetPixelBounds(Box(m_windowDrag->WindowPosition + moved, Bounds().Size()));
    // While editing, the window drag turns into a drag of the whole selection. It keeps the first
    // press point, so the distance covered before the threshold is not lost.
    BeginSelectionDrag(TGrip::None, std::exchange(m_windowDrag, std::nullopt)->PressPoint);
    UpdateSelectionDrag(point);
}

void TPinForm::EndGesture()
{
    // Releasing the capture below may raise OnCaptureLost and so enter this method again. The
    // state of the gesture is tested only after that, so its closing work is done once.
    m_windowDrag.reset();
    for (TForm* source : std::initializer_list<TForm*>{this, &m_toolWindow, m_overlay.get()}) {
        if (source)
            source->SetMouseCapture(false);
    }
    if (m_selectionDrag) {
        EndSelectionDrag();
    } else if (m_editor.Stroking()) {
        m_reduced.Changed(m_editor.EndStroke());
        ApplyImageBounds();
    }
}

TPoint TPinForm::ImagePoint(TPoint point) const
{
    return Image().Bounds().NearestPixel(m_zoom.ToImage(ScreenToClient(point)));
}

TGrip TPinForm::HitTestPinGrip(TPoint point) const
{
    if (std::min(m_backdrop.Width(), m_backdrop.Height()) < SmallestSelectionSide)
        return TGrip::None;
    // Grips are 6 pixels wide at the design DPI and 9 at one and a half times that, but at least
    // 5.
    return HitTestGrip(Bounds(), point, std::max(5, ScaleForDpi(6, MonitorOfRect(Bounds()).Dpi)));
}

void TPinForm::BeginSelectionDrag(TGrip grip, TPoint point)
{
    m_selectionDrag = TSelectionDrag{grip, point, m_editor.Viewport(), Bounds().TopLeft(), m_backdropRect, m_zoom};
    // The tool window is hidden below, so a drag begun on its background goes on with the capture
    // here.
    if (m_toolWindow.HasMouseCapture())
        SetMouseCapture(true);
    ::SetCursor(LoadCursorW(nullptr, grip == TGrip::None ? IDC_SIZEALL : GripCursor(grip)));
    m_overlay->BeginDrag(std::bind_front(&TPinForm::PaintSelectionPreview, this), m_zoom.Percent == TZoom::Natural);
    m_toolWindow.Hide();
    m_shadow.SetShown(false);
    PlaceToolWindow();
}

void TPinForm::UpdateSelectionDrag(TPoint point)
{
    if (!m_selectionDrag || !m_selectionDrag->MoveTo(point))
        return;
    // While the overlay shows the drag, this window stays where it is and takes its new bounds
    // only at the end.
    if (m_overlay->Dragging())
        return m_overlay->UpdateDrag(CurrentFrame());
    SetPixelBounds(m_selectionDrag->WindowRect());
    Invalidate();
}

void TPinForm::EndSelectionDrag()
{
    // A copy, because the member is cleared before its results are used.
    const TSelectionDrag drag = *m_selectionDrag;
    SetPixelBounds(drag.WindowRect());
    m_selectionDrag.reset();
    m_overlay->EndDrag();
    // A press without movement leaves the viewport alone. The crop counts from the backdrop's
    // corner: with the backdrop at (100, 50), a selection at (130, 90) is cut out at (30, 40).
    if (drag.Selection != drag.StartSelection)
        m_editor.ChangeViewport(m_backdrop.Crop(drag.Selection.Offset(-m_backdropRect.TopLeft())), drag.Selection);
    m_viewportOrigin = drag.Selection.TopLeft();

    Invalidate();
    UpdateWindow(Handle()); // Before the overlay's hole lets it show.
    ApplyImageBounds();
    m_shadow.SetShown(m_shadowShown);
    m_toolWindow.ShowNoActivate();
}

void TPinForm::PaintSelectionPreview(TCanvas& canvas, const TRect& target) const
{
    m_selectionDrag->PaintSelectionPreview(canvas, target, {Image(), m_editor.Viewport().TopLeft()},
                                           {m_backdrop, m_backdropRect.TopLeft()});
}
