// A see-through window over a frame's region, to draw on. What is drawn is part of the screen, so it is recorded.
#pragma once

#include "forms/Form.h"
#include "recorder/DrawToolWindow.h"
#include "recorder/DrawingRaster.h"

class TRecordOverlay : public TForm {
public:
    TRecordOverlay();
    ~TRecordOverlay() override;

    // A region of another size loses its drawing.
    void Place(const TRect& region, const TRect& toolbar);

    bool IsDrawing() const { return m_toolWindow->Visible(); }
    void ToggleDrawing();
    // The drawing stays on the screen, and the mouse goes through it.
    void LeaveDrawing();

    TForm& ToolWindow() { return *m_toolWindow; }

private:
    void MouseDown(const TMouseEvent& event) override;
    void MouseMove(const TMouseEvent& event) override;
    void MouseUp(const TMouseEvent& event) override;
    void KeyDown(TKeyEvent& event) override;

    bool CatchesMouse() const;
    void BeginCommand(TDrawCommand command, TPoint at);
    void FinishCommand();
    void Undo();
    void Render();
    void RenderCurrent();
    void Present();

    TDrawing m_drawing;
    std::optional<TDrawingRaster> m_raster; // Of the window's size; there from the first Render on.
    std::unique_ptr<TDrawToolWindow> m_toolWindow;
};
