// A control with a window of its own: it owns and lays out children, paints, and takes the mouse and the keyboard.
#pragma once

#include "forms/Control.h"
#include "forms/Window.h"

struct TKeyEvent {
    int Key = 0; // A virtual key.
    TShiftState Shift;
    bool Handled = false; // Set it to consume the key.
};

class TWinControl : public TControl, public TWindow {
public:
    ~TWinControl() override;

    // The control of that window, or of the nearest ancestor that is one; null when there is none.
    static TWinControl* Containing(HWND window);

    // Makes a child, T(*this, arguments…), at these design bounds, above the earlier ones and after them in tab order.
    template <class T, class... TArguments>
    T& Add(const TRect& bounds, TArguments&&... arguments)
    {
        auto control = std::make_unique<T>(*this, std::forward<TArguments>(arguments)...);
        T& added = *control;
        m_controls.push_back(std::move(control));
        added.SetBounds(bounds);
        return added;
    }
    // Destroys a child.
    void Remove(TControl& child) { Take(child); }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return m_controls; }
    // At any depth; null when there is none.
    TControl* FindControl(std::string_view name);

    TRect ClientRect() const override;
    TPoint ClientToScreen(TPoint point) const override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    using TControl::Invalidate;
    void Invalidate(const TRect& part) override;
    // Above its siblings; a form also comes to the foreground.
    virtual void BringToFront();

    bool Focused() const { return GetFocus() == Handle(); }
    void SetFocus() { ::SetFocus(Handle()); }
    // False until the user has used the keyboard in this window.
    bool ShowsFocusCues() const { return !(Send(WM_QUERYUISTATE) & UISF_HIDEFOCUS); }

    bool TabStop = false;
    bool DoubleBuffered = true;

    std::function<void(TKeyEvent&)> OnKeyDown;
    TNotifyEvent OnEnter, OnExit; // The focus.

protected:
    TWinControl(TWinControl& parent, const TWindowParams& params);
    TWinControl(const TWindowParams& params, HWND owner); // A form.

    LRESULT WndProc(const TMessage& message) override;

    // Whether Paint draws the control; a native one draws itself unless this is overridden.
    virtual bool PaintsItself() const { return !IsNative(); }
    // Fills the background and fires OnPaint. The children without windows are painted afterwards.
    void Paint(TCanvas& canvas) override;
    virtual void KeyDown(TKeyEvent& event) { Fire(OnKeyDown, event); }
    // Whether the control needs this key itself, before the form's preview, tab order and default buttons get it.
    virtual bool WantsKey(int) const { return false; }
    // True when handled; otherwise the wheel goes on to the parent.
    virtual bool DoMouseWheel(int) { return false; }

    // What the native control told its parent.
    virtual void Command(UINT) {}
    virtual std::optional<LRESULT> Notification(NMHDR&) { return std::nullopt; }
    virtual void DrawItem(const DRAWITEMSTRUCT&) {}

    void AppearanceChanged() override;
    void ApplyBounds(const TRect& pixels) override;
    // Places all children.
    void Layout();
    // A child has been placed, shown, hidden or removed.
    virtual void ContentChanged() {}
    // Scrolls so that this part of the client area can be seen.
    virtual void Reveal(const TRect&) {}
    // How far the children are scrolled up, in pixels.
    int ScrollOffset() const { return m_scrollOffset; }
    void SetScrollOffset(int offset);

private:
    friend class TControl;
    friend class TForm;

    TWinControl* AsWinControl() override { return this; }
    void BeginDestroy() override;
    std::unique_ptr<TControl> Take(TControl& child);
    void Forget(const TControl& child);
    void DestroyControls();
    void GiveUpFocus();
    void ApplyFont();

    TRect LayoutRect(const TControl& child) const;
    TRect AnchoredBounds(const TControl& child) const;
    void PlaceControl(TControl& child);

    void PaintWindow();
    void PaintInto(HDC dc);
    std::optional<LRESULT> Reflect(const TMessage& message);

    std::optional<LRESULT> HandleMouse(const TMessage& message);
    TControl& MouseTarget(TPoint point);
    TMouseEvent MouseEventFor(const TControl& target, const TMessage& message, TMouseButton button) const;
    void HandleMouseMove(const TMessage& message);
    void HandleButtonDown(const TMessage& message, TMouseButton button, bool isDouble);
    void HandleButtonUp(const TMessage& message, TMouseButton button);
    bool HandleContextMenu(const TMessage& message);
    void SetHoveredControl(TControl* control);

    std::vector<std::unique_ptr<TControl>> m_controls;
    int m_scrollOffset = 0;
    // Each is this control or a child without a window.
    TControl* m_hoveredControl = nullptr;
    TControl* m_pressedControl = nullptr;
    TControl* m_mouseOwner = nullptr;
    TSharedFont m_nativeFont;
    TUniqueGdi<HBRUSH> m_nativeBrush;
};
