// The base of everything on a form. A plain TControl has no window: its parent paints it and hands it the mouse.
//
// Layout is written at 96 dpi. A control keeps those design values, and its pixels are worked out from them for the
// form's DPI, so nothing is ever scaled twice.
#pragma once

#include "forms/Canvas.h"
#include "platform/Event.h"
#include "platform/Keys.h"

#include <memory>
#include <new>

class TForm;
class TWinControl;

// Aligned controls take their strip of the parent in the order in which they were added; Client takes the rest.
enum class TAlign { None, Top, Bottom, Left, Right, Client };

// The edges that keep their distance to the parent's when it has another size than its design size.
struct TAnchors {
    bool Left = true;
    bool Top = true;
    bool Right = false;
    bool Bottom = false;
};

enum class TMouseButton { None, Left, Right, Middle };

struct TMouseEvent {
    TMouseButton Button = TMouseButton::None; // The one that went down or up.
    TPoint Position;                          // In the control's pixels.
    TShiftState Shift;
    bool Double = false; // The second press of a double click.
};

class TControl {
public:
    explicit TControl(TWinControl& parent) : m_parent(&parent) {}
    TControl(const TControl&) = delete;
    virtual ~TControl();

    // Deleting a control first cuts it and its children off from messages, so that none arrives while the members
    // of a derived class are being destroyed.
    static void operator delete(TControl* control, std::destroying_delete_t);
    static void operator delete(void* memory); // After a constructor threw.
    static void* operator new(size_t size);

    TWinControl* Parent() const { return m_parent; }
    // The new parent, which lies on the same form, takes the control over.
    void SetParent(TWinControl& parent);
    TForm& Form() const;

    // For finding a control, from inside (FindControl) or, as the window property "Vendrel.Name.<name>", from outside.
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name);

    int Dpi() const;
    // A design length in pixels.
    int Scale(int length) const { return ScaleForDpi(length, Dpi()); }

    // In pixels of the parent's client area; for a form, of the screen.
    const TRect& Bounds() const { return m_bounds; }
    int Width() const { return m_bounds.Width(); }
    int Height() const { return m_bounds.Height(); }
    virtual TRect ClientRect() const { return Box({}, m_bounds.Size()); }
    virtual TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const { return point - ClientToScreen({}); }

    const TRect& DesignBounds() const { return m_layoutBounds; }
    void SetBounds(const TRect& design);
    // For code that does its own scaling.
    virtual void SetPixelBounds(const TRect& pixels);
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align, const TRect& margins = {});
    void SetAnchors(TAnchors anchors);

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);

    virtual std::string Text() const { return m_text; }
    virtual void SetText(const std::string& text);
    // Empty for none.
    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& hint);
    // One of the IDC_ cursors, or a handle that the caller keeps alive.
    void SetCursor(const wchar_t* systemCursor) { SetCursor(LoadCursorW(nullptr, systemCursor)); }
    void SetCursor(HCURSOR cursor);

    // The colours and each part of the font are the parent's until they are set.
    TColor Color() const;
    void SetColor(TColor color);
    TColor FontColor() const;
    void SetFontColor(TColor color);
    TFont Font() const; // In pixels.
    void SetFontName(const std::string& name);
    void SetFontHeight(int designHeight);
    void SetFontBold(bool bold);

    void Invalidate() { Invalidate(ClientRect()); }
    virtual void Invalidate(const TRect& part);

    bool Hovered() const { return m_hovered; }
    // A press of the left button takes the capture by itself, and its release gives it up.
    bool HasMouseCapture() const;
    void SetMouseCapture(bool capture);

    std::function<void(TCanvas&)> OnPaint;
    std::function<void(const TMouseEvent&)> OnMouseDown, OnMouseMove, OnMouseUp;
    std::function<void(TPoint screenPoint)> OnContextMenu;
    TNotifyEvent OnClick, OnDoubleClick, OnResize;
    TNotifyEvent OnCaptureLost; // Taken away, not given up.

protected:
    TControl() = default; // A form has no parent.

    // The canvas comes with the control's font. Each of these fires the event of its name.
    virtual void Paint(TCanvas& canvas) { Fire(OnPaint, canvas); }
    virtual void MouseDown(const TMouseEvent& event) { Fire(OnMouseDown, event); }
    virtual void MouseMove(const TMouseEvent& event) { Fire(OnMouseMove, event); }
    virtual void MouseUp(const TMouseEvent& event) { Fire(OnMouseUp, event); }
    virtual void Click() { Fire(OnClick); }
    virtual void Resized() { Fire(OnResize); }
    // The pointer has come or gone.
    virtual void HoverChanged() {}
    // A control without a window that wants no mouse input lets it through to its parent.
    virtual bool WantsMouse() const;
    // The font, a colour or the DPI has changed, here or above.
    virtual void AppearanceChanged() { Invalidate(); }
    // Moves the control to these pixels.
    virtual void ApplyBounds(const TRect& pixels);

    // Expires with the control; for code that goes on after it has run a handler.
    std::weak_ptr<void> Watch() const { return m_life; }

private:
    friend class TWinControl;
    friend class TForm;

    virtual TWinControl* AsWinControl() { return nullptr; }
    virtual void BeginDestroy() {}
    // The control itself if it has a window, else its parent.
    TWinControl& Host() const;
    template <class T>
    const T* Inherited(std::optional<T> TControl::*property) const;
    void Relayout();
    void UpdateHint();
    void SetHovered(bool hovered);

    TWinControl* m_parent = nullptr;
    std::shared_ptr<void> m_life = std::make_shared<char>();
    std::string m_name, m_text, m_hint;
    TRect m_bounds;
    TRect m_layoutBounds; // As given: design values, unless m_inPixels.
    TRect m_margins;
    bool m_inPixels = false;
    TAlign m_align = TAlign::None;
    TAnchors m_anchors;
    bool m_visible = true, m_enabled = true, m_hovered = false;
    HCURSOR m_cursor = nullptr;
    HWND m_hintWindow = nullptr, m_hintHost = nullptr; // Where the hint is registered.
    std::optional<TColor> m_color, m_fontColor;
    std::optional<std::string> m_fontName;
    std::optional<int> m_fontHeight;
    std::optional<bool> m_fontBold;
};
