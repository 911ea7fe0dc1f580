// A top-level window: its DPI, its keyboard handling, showing, modality and closing.
#pragma once

#include "forms/Application.h"
#include "forms/WinControl.h"

class TButton;

enum class TBorderStyle { None, Dialog, Sizeable };
enum class TModalResult { None, Ok, Cancel };

struct TFormStyle {
    TBorderStyle Border = TBorderStyle::None;
    bool StayOnTop = false;
    bool ShowInTaskBar = false;
    // Follows the DPI of its monitor. Otherwise Dpi is 96 until SetDpi is called.
    bool AutoScale = true;
    // The form stays above its owner, and loses its window when the owner's goes.
    TForm* Owner = nullptr;
    DWORD ExtraExStyle = 0;
    const wchar_t* ClassName = L"Vendrel.Form";
};

// Hidden at first. Its caption is its Text.
class TForm : public TWinControl {
public:
    explicit TForm(const TFormStyle& style = {});
    ~TForm() override;

    // In design values; anchors are measured against this size.
    void SetClientSize(TSize design);
    void SetMinimumSize(TSize design) { m_minimumSize = design; }
    // The whole window, on the screen.
    void SetPixelBounds(const TRect& pixels) override;
    // Centres the form on a screen rectangle, inside the work area there; a form larger than that work area is shrunk
    // to fit it, and its anchored controls follow.
    void CenterOn(const TRect& area);
    // On the monitor under the pointer.
    void CenterOnScreen();
    // Lays everything out anew for this DPI; the client area gets its design size, if it has one.
    void SetDpi(int dpi);

    // Showing restores and activates the form.
    void SetVisible(bool visible) override;
    void ShowNoActivate();
    void BringToFront() override;
    bool StayOnTop() const;
    void SetStayOnTop(bool onTop);
    // Makes the whole window translucent.
    void SetAlpha(BYTE alpha);
    // Cuts the window down to a region, or to a rounded rectangle of its present size (corner as in RoundRect).
    void SetShape(TUniqueGdi<HRGN> shape);
    void SetRoundCorners(int corner);
    // Keeps the form, and the hints of its controls, out of screenshots and recordings.
    void ExcludeFromCapture();
    // While inactive no hint of the form's controls shows, so that none covers what a control has opened.
    void SetHintsActive(bool active);

    // Disables the thread's other windows until EndModal is called or the form is hidden, which gives Cancel.
    TModalResult ShowModal();
    void EndModal(TModalResult result);

    // Unless OnCloseQuery refuses: hides the form and fires OnClose. One made by CreateForm is then destroyed.
    void Close();

    // The control that has the focus, or gets it when the form is activated; null when there is none.
    TWinControl* ActiveControl() const;

    bool KeyPreview = false;          // The form's KeyDown sees keys before the focused control does.
    TButton* DefaultButton = nullptr; // Enter.
    TButton* CancelButton = nullptr;  // Esc.

    std::function<bool()> OnCloseQuery;
    TNotifyEvent OnClose, OnShow, OnHide, OnActivate, OnDeactivate, OnBoundsChanged;
    // The window has come to lie on a monitor with this DPI.
    std::function<void(int dpi)> OnDpiChanged;
    // A mouse button went down on some window of the program, which has not been told yet. It must destroy no form.
    std::function<void(HWND target)> OnPressInApplication;

protected:
    LRESULT WndProc(const TMessage& message) override;

private:
    friend class TApplication;
    friend class TControl;
    friend class TWinControl;

    // True when the key was consumed.
    static bool DispatchKey(const MSG& message);
    bool HandleDialogKey(TWinControl& focused, const TKeyEvent& event);
    std::vector<TWinControl*> TabStops();
    bool CanFocus(const TWinControl& control) const;
    void FocusNext(bool forward);
    void RestoreFocus();
    void RememberFocus(const TWinControl& control) { m_activeWindow = control.Handle(); }
    void ShowWith(int command);
    void ResizeClient();
    HWND HintWindow();

    bool m_autoScale;
    int m_dpi = DesignDpi;
    TSize m_minimumSize;
    TModalResult m_modalResult = TModalResult::None;
    std::vector<HWND> m_disabledWindows;
    HWND m_activeWindow = nullptr;
    HWND m_hintWindowHandle = nullptr; // Owned by the form's window.
    bool m_excludedFromCapture = false;
};
