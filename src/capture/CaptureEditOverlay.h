// The dimmed screen around a screenshot that is edited in place. It lies above the pinned image and has holes for
// that and its tool window; while the selection is dragged it closes them and draws the whole scene itself.
#pragma once

#include "capture/SelectionFrame.h"
#include "forms/Form.h"

// It never takes the focus. The rectangles given to it are on the screen.
class TCaptureEditOverlay : public TForm {
public:
    using TPreviewPainter = std::function<void(TCanvas& canvas, const TRect& target)>;

    // With an empty picture it is a translucent veil over the live screen.
    TCaptureEditOverlay(TForm& owner, TBitmap dimmedScreen, const TRect& bounds);

    // The tool window's rectangle is empty while that is hidden. Ignored during a drag.
    void UpdateHoles(const TSelectionFrame& window, const TRect& toolWindow);

    bool Dragging() const { return m_paintPreview != nullptr; }
    // A veil cannot draw a drag, and does nothing. With partialRepaint, what stays selected is not painted again.
    void BeginDrag(TPreviewPainter paintPreview, bool partialRepaint);
    void UpdateDrag(const TSelectionFrame& window);
    // The next UpdateHoles cuts the holes again.
    void EndDrag() { m_paintPreview = nullptr; }

private:
    LRESULT WndProc(const TMessage& message) override;
    void Paint(TCanvas& canvas) override;
    TSelectionFrame InClient(TSelectionFrame frame) const;

    TBitmap m_dimmedScreen;
    TSelectionFrame m_frame; // In client pixels, as is the hole.
    TRect m_toolHole;
    bool m_hasHoles = false;
    TPreviewPainter m_paintPreview;
    bool m_partialRepaint = false;
};
