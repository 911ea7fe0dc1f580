// The floating window of annotation tools and commands beside a pinned image.
#pragma once

#include "capture/CaptureIconButton.h"
#include "capture/ImageEditor.h"
#include "forms/Form.h"
#include "platform/Screen.h"
#include "uikit/V16Button.h"

enum class TPinCommand {
    Copy,
    Save,
    RecognizeText,
    Close,
    ToggleToolbar,
    ToggleShadow,
    ToggleLock,
    Paste,
    Pin,
    DecodeQR,
    Undo,
    Redo,
    ChooseColor,
};

struct TToolWindowPlace {
    TRect Bounds;
    int Dpi; // Less than the monitor's when the window would not fit otherwise.
};

TToolWindowPlace PlacePinToolWindow(const TRect& pinnedImage, const TMonitor& monitor);

// It sets the editor's colour and line width itself, and leaves everything else to its owner.
class TPinToolWindow : public TForm {
public:
    TPinToolWindow(TForm& owner, TImageEditor& editor);

    // Shows the editor's colour and history, the tool, and the captions of this state.
    void Refresh(TAnnotationTool tool, bool editing);

    std::function<void(TAnnotationTool)> OnTool;
    std::function<void(TPinCommand)> OnCommand;

private:
    void AddToolRow();
    void AddColorRow();
    void AddCommandRow();
    TCaptureIconButton& AddTile(TCaptureIconId icon, TNotifyEvent onClick);
    TV16Button& AddButton(const TRect& bounds, const std::string& caption, TNotifyEvent onClick);
    TNotifyEvent Commanding(TPinCommand command);
    void RefreshColorButtons();

    TImageEditor& m_editor;
    bool m_editing = false;
    std::vector<TCaptureIconButton*> m_toolButtons, m_swatches;
    TCaptureIconButton *m_undoButton = nullptr, *m_redoButton = nullptr, *m_colorButton = nullptr;
    TV16Button* m_pinButton = nullptr; // Hides the tool window once the image is pinned.
};
