/*
 * Lets the user draw over a region of the screen through a layered window, with the tools in a
 * second window that it owns. Mouse events become commands in m_drawing, and m_raster turns these
 * into the picture that Present shows. Starting or dragging a command previews just the last one,
 * while undo, redo, clear and a change of mode replay the whole drawing. m_raster is made on the
 * first Render and dropped on a resize, so code that uses it checks for it first.
 */
#include "recorder/RecordOverlay.h"

#include "capture/CaptureWindowFinder.h"
#include "forms/Dialogs.h"
#include "platform/Screen.h"
#include "settings/ActionShortcuts.h"

TRecordOverlay::TRecordOverlay()
    : TForm({.StayOnTop = true,
             .AutoScale = false,
             .ExtraExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT,
             .ClassName = L"Vendrel.DrawOverlay"}),
      m_toolWindow(std::make_unique<TDrawToolWindow>(*this, LoadDrawSettings()))
{
    MarkAsFrameWindow(*this);
    OnCaptureLost = [this] { FinishCommand(); };
    // Closing either window only leaves drawing mode: the query is always refused, so both windows
    // live on for the next toggle.
    OnCloseQuery = m_toolWindow->OnCloseQuery = [this] {
        LeaveDrawing();
        return false;
    };
    m_toolWindow->OnKeyDown = [this](TKeyEvent& event) { KeyDown(event); };
    m_toolWindow->OnModeChanged = [this] { Render(); };
    m_toolWindow->OnUndo = [this] { Undo(); };
    m_toolWindow->OnLeave = [this] { LeaveDrawing(); };
    m_toolWindow->OnClear = [this] {
        m_drawing.Clear();
        Render();
    };
}

TRecordOverlay::~TRecordOverlay()
{
    RunHandler(THandlerKind::Recurring, [this] { SaveDrawSettings(m_toolWindow->Settings()); });
}

void TRecordOverlay::Place(const TRect& region, const TRect& toolbar)
{
    // Compared before SetPixelBounds changes Bounds(). Moving an 800x600 region keeps the drawing;
    // making it 800x601 discards it along with the raster of the old size.
    const bool resized = region.Size() != Bounds().Size();
    SetPixelBounds(region);
    m_toolWindow->PlaceBeside(region, toolbar);
    // Without taking the keys, or a drag, from the frame; and alone, for this window would then catch the mouse above
    // a screenshot's selector or editor.
    if (IsDrawing())
        SetWindowPos(m_toolWindow->Handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (!resized)
        return;
    m_drawing.Discard();
    m_raster.reset();
    Render();
}

void TRecordOverlay::ToggleDrawing()
{
    if (IsDrawing())
        return LeaveDrawing();
    ShowNoActivate();
    m_toolWindow->Show();
    Render();
    m_toolWindow->BringToFront();
}

void TRecordOverlay::LeaveDrawing()
{
    if (!IsDrawing())
        return;
    // Finished before the capture goes, as in MouseUp. The Render below replays everything, so the
    // preview needs no keeping here.
    m_drawing.Finish();
    SetMouseCapture(false);
    m_toolWindow->Hide();
    Render();
}

void TRecordOverlay::MouseDown(const TMouseEvent& event)
{
    if (event.Button != TMouseButton::Left || !CatchesMouse())
        return;
    // A copy, so the command keeps the tool as it was at the press, even if the settings change
    // while the text dialog is open.
    const TDrawSettings tool = m_toolWindow->Settings();
    TDrawCommand command{.Kind = tool.Mode, .Width = tool.Width, .Color = tool.Color};
    if (tool.Mode != TOverlayShape::Text)
        return BeginCommand(std::move(command), event.Position);

    m_drawing.ForgetUndone();
    command.Text = AskText("文字标注", "文字").value_or("");
    if (command.Text.empty())
        return;
    BeginCommand(std::move(command), event.Position);
    FinishCommand(); // The button was released in the dialog.
}

void TRecordOverlay::MouseMove(const TMouseEvent& event)
{
    if (!m_drawing.InProgress())
        return;
    m_drawing.MoveTo(event.Position);
    RenderCurrent();
}

void TRecordOverlay::MouseUp(const TMouseEvent& event)
{
    // Takes the release point as the command's last position before it is finished.
    MouseMove(event);
    FinishCommand();
    SetMouseCapture(false);
}

void TRecordOverlay::KeyDown(TKeyEvent& event)
{
    const auto is = [&](TEditorAction action) { return MatchesActionShortcut(action, event.Key, event.Shift); };
    event.Handled = true;
    if (is(eaCancel)) {
        LeaveDrawing();
    } else if (is(eaUndo)) {
        Undo();
    } else if (is(eaRedo)) {
        m_drawing.Redo();
        Render();
    } else {
        // Left unhandled, so that keys without an action here can go on to others.
        event.Handled = false;
    }
}

bool TRecordOverlay::CatchesMouse() const
{
    return IsDrawing() && m_toolWindow->Settings().Mode != TOverlayShape::None;
}

void TRecordOverlay::BeginCommand(TDrawCommand command, TPoint at)
{
    // Keeps the picture of a command still in progress, since the preview is about to show the new
    // one.
    FinishCommand();
    const auto dropped = m_drawing.Begin(std::move(command), at);
    // With no raster yet there is nothing to forget: RenderCurrent then falls back to a full
    // replay.
    if (dropped && m_raster)
        m_raster->Forget(*dropped, m_drawing);
    RenderCurrent();
}

void TRecordOverlay::FinishCommand()
{
    m_drawing.Finish();
    if (m_raster)
        m_raster->KeepPreview();
}

void TRecordOverlay::Undo()
{
    m_drawing.Undo();
    Render();
}

void TRecordOverlay::Render()
{
    // Set even for empty bounds. Outside drawing, or with no shape chosen, clicks pass through to
    // the windows below.
    SetWindowExStyle(WS_EX_TRANSPARENT, !CatchesMouse());
    if (Bounds().IsEmpty())
        return;
    if (!m_raster)
        m_raster.emplace(Bounds().Size());
    m_raster->Replay(m_drawing, CatchesMouse());
    Present();
}

void TRecordOverlay::RenderCurrent()
{
    if (!m_raster)
        return Render();
    // Needs at least one command: callers come here right after Begin or while one is in progress.
    m_raster->Preview(m_drawing.Commands().back());
    Present();
}

// Needs m_raster, which both callers make sure of.
void TRecordOverlay::Present()
{
    PresentLayered(Handle(), Bounds().TopLeft(), m_raster->Picture());
}
