// A screenshot as a window of its own. It starts in the editing state, in place over the dimmed screen, where its
// selection can still be changed; once pinned it stays on the desktop until it is closed.
#pragma once

#include "capture/CaptureEditOverlay.h"
#include "capture/ImageShadow.h"
#include "capture/PinToolWindow.h"
#include "capture/ReducedPicture.h"
#include "capture/ScreenSelector.h"
#include "capture/SelectionDrag.h"
#include "forms/Menu.h"

// Gives whether the request was carried out. The handler tells the user about a failure.
using TImageRequest = std::function<bool(TSelectorResult code, const TBitmap& image)>;

// Its commands and its mouse input have source files of their own.
class TPinForm : public TForm {
public:
    // With a backdrop it is in the editing state; the rest of the screen is veiled when that has no Dimmed picture.
    TPinForm(TBitmap bitmap, TPoint topLeft, std::optional<TFrozenScreen> backdrop, TImageRequest onImageAction,
             TImageRequest onStoreImage);

    bool Editing() const { return m_overlay != nullptr; }
    const TBitmap& Image() const { return m_editor.Image(); }
    // The context menu for the present state.
    TPopupMenu BuildMenu();
    // Empty while the tools are hidden.
    TRect ToolWindowBounds() const { return m_toolWindow.Visible() ? m_toolWindow.Bounds() : TRect{}; }

private:
    // The left button is held on the picture, with the move tool.
    struct TWindowDrag {
        TPoint PressPoint, WindowPosition;
        bool Moving = false;
    };

    void Paint(TCanvas& canvas) override;
    void WireToolWindow();
    void ApplyImageBounds();
    void PlaceToolWindow();
    TSelectionFrame CurrentFrame() const;
    void SetTool(TAnnotationTool tool);
    void UpdateCursor(TGrip grip = TGrip::None);
    void ReleaseOverlay();

    void KeyDown(TKeyEvent& event) override;
    void RunCommand(TPinCommand command);
    void CopyAndFinish();
    void RequestImageAction(TSelectorResult code);
    void Store(TSelectorResult code);
    void LeaveEditingState();
    void SetToolbarShown(bool shown);

    // Points are on the screen.
    void RouteMouse(TForm& source, void (TPinForm::*leftDown)(TPoint));
    void PressImage(TPoint point);
    void PressToolWindow(TPoint point);
    void PressOverlay(TPoint point);
    void MovePointer(TPoint point);
    void DragWindow(TPoint point);
    void EndGesture();
    TPoint ImagePoint(TPoint point) const;
    TGrip HitTestPinGrip(TPoint point) const;
    void BeginSelectionDrag(TGrip grip, TPoint point);
    void UpdateSelectionDrag(TPoint point);
    void EndSelectionDrag();
    void PaintSelectionPreview(TCanvas& canvas, const TRect& target) const;

    TImageRequest m_onImageAction; // srCopy, srSave or srRecognizeText.
    TImageRequest m_onStoreImage;  // srCopy, srSave or srPin; may be empty.
    std::optional<int64_t> m_storedRevision;

    TImageEditor m_editor;
    TPoint m_viewportOrigin; // The editor's, when the window was last laid out.
    TAnnotationTool m_tool = atMove;
    TZoom m_zoom;
    TReducedPicture m_reduced;
    bool m_locked = false, m_toolbarShown = true, m_shadowShown = true;

    TPinToolWindow m_toolWindow;
    TImageShadow m_shadow;

    // Only in the editing state.
    TBitmap m_backdrop;
    TRect m_backdropRect;
    std::unique_ptr<TCaptureEditOverlay> m_overlay;

    std::optional<TWindowDrag> m_windowDrag;
    std::optional<TSelectionDrag> m_selectionDrag;
};

// Each shows a new window, which frees itself when it is closed.
// In the editing state, over the frozen screen of a selector that gave srEditInPlace.
TPinForm& ShowPinFromSelector(TScreenSelector& selector, TImageRequest onImageAction, TImageRequest onStoreImage);
// In the editing state, over the live screen. The selection cannot grow beyond the bitmap.
TPinForm& ShowPinEditFromBitmap(TBitmap bitmap, TPoint topLeft, TImageRequest onImageAction);
TPinForm& ShowPinFromBitmap(TBitmap bitmap, TPoint topLeft, TImageRequest onImageAction);

bool IsPinFormEditing();
// Moves a window that a screenshot opened out from under the screenshots' tool windows, on its own monitor, and makes
// it smaller when it has to, down to the smallest size in pixels.
void KeepClearOfPinTools(TForm& window, TSize smallest);
