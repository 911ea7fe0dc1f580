/*
 * Paints the darkened surroundings of a selection, with its frame and size badge. At rest
 * UpdateHoles cuts openings into the window's region; for a drag BeginDrag restores the full
 * region, UpdateDrag moves the frame and Paint adds the preview. m_frame keeps the last frame, so
 * an update can repaint both its old place and its new one.
 */
#include "capture/CaptureEditOverlay.h"

#include "capture/CaptureWindowFinder.h"
#include "capture/FrozenScreen.h"

TCaptureEditOverlay::TCaptureEditOverlay(TForm& owner, TBitmap dimmedScreen, const TRect& bounds)
    : TForm({.StayOnTop = true, .AutoScale = false, .Owner = &owner, .ExtraExStyle = WS_EX_NOACTIVATE}),
      m_dimmedScreen(std::move(dimmedScreen))
{
    SetName("CaptureEditOverlay");
    MarkWindow(CaptureEditOverlayProperty);
    SetPixelBounds(bounds);
    // Only the veil needs alpha; the picture arrives already dimmed.
    if (m_dimmedScreen.IsEmpty())
        SetAlpha(DimmingAlpha);
}

void TCaptureEditOverlay::UpdateHoles(const TSelectionFrame& window, const TRect& toolWindow)
{
    const TSelectionFrame frame = InClient(window);
    const TRect toolHole = toolWindow.Offset(-Bounds().TopLeft());
    // m_hasHoles is false after a drag, so the holes are cut again even if nothing has moved.
    if (Dragging() || (m_hasHoles && frame == m_frame && toolHole == m_toolHole))
        return;
    TRegion shape{ClientRect()};
    shape.Subtract(frame.Rect);
    shape.Subtract(toolHole);
    // Windows owns a region once it is set on a window, hence the move.
    std::move(shape).GiveTo(Handle());

    Invalidate(SelectionRepaintRect(std::exchange(m_frame, frame), ClientRect()));
    Invalidate(SelectionRepaintRect(frame, ClientRect()));
    // The old hole belongs to the window again and has to be painted.
    Invalidate(std::exchange(m_toolHole, toolHole));
    m_hasHoles = true;
    UpdateWindow(Handle());
}

void TCaptureEditOverlay::BeginDrag(TPreviewPainter paintPreview, bool partialRepaint)
{
    if (m_dimmedScreen.IsEmpty())
        return;
    TRegion{ClientRect()}.GiveTo(Handle());
    m_hasHoles = false;
    m_paintPreview = std::move(paintPreview);
    m_partialRepaint = partialRepaint;
    Invalidate();
    UpdateWindow(Handle());
}

void TCaptureEditOverlay::UpdateDrag(const TSelectionFrame& window)
{
    const TSelectionFrame before = std::exchange(m_frame, InClient(window));
    // Repainting just the difference suits a preview whose pixels stay put while the edges move;
    // otherwise the old and new places are painted whole.
    if (m_partialRepaint)
        SelectionChangeRegion(before, m_frame, ClientRect()).Invalidate(Handle());
    else
        Invalidate(SelectionRepaintRect(before, ClientRect()).Union(SelectionRepaintRect(m_frame, ClientRect())));
}

LRESULT TCaptureEditOverlay::WndProc(const TMessage& message)
{
    return message.Id == WM_MOUSEACTIVATE ? MA_NOACTIVATE : TForm::WndProc(message);
}

void TCaptureEditOverlay::Paint(TCanvas& canvas)
{
    if (m_dimmedScreen.IsEmpty())
        canvas.FillRect(ClientRect(), Black);
    else
        canvas.Draw({}, m_dimmedScreen);
    if (Dragging())
        m_paintPreview(canvas, m_frame.Rect);
    DrawSelectionFrame(canvas, m_frame.Rect, m_frame.Dpi);
    DrawSizeBadge(canvas, m_frame, ClientRect());
}

TSelectionFrame TCaptureEditOverlay::InClient(TSelectionFrame frame) const
{
    // On a window whose left edge is at -1920, a screen X of -1900 becomes 20.
    frame.Rect = frame.Rect.Offset(-Bounds().TopLeft());
    return frame;
}
