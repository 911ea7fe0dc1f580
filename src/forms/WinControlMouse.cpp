// Hands a window's mouse messages to the control itself or to the windowless child under the pointer.
#include "forms/WinControl.h"

#include "platform/Screen.h"

std::optional<LRESULT> TWinControl::HandleMouse(const TMessage& message)
{
    switch (message.Id) {
    case WM_MOUSEMOVE:
        HandleMouseMove(message);
        break;
    case WM_MOUSELEAVE:
        SetHoveredControl(nullptr);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        HandleButtonDown(message, TMouseButton::Left, message.Id == WM_LBUTTONDBLCLK);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        HandleButtonDown(message, TMouseButton::Right, message.Id == WM_RBUTTONDBLCLK);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        HandleButtonDown(message, TMouseButton::Middle, message.Id == WM_MBUTTONDBLCLK);
        break;
    case WM_LBUTTONUP:
        HandleButtonUp(message, TMouseButton::Left);
        break;
    case WM_RBUTTONUP:
        HandleButtonUp(message, TMouseButton::Right);
        break;
    case WM_MBUTTONUP:
        HandleButtonUp(message, TMouseButton::Middle);
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(message.LParam) != Handle() && m_mouseOwner) {
            m_pressedControl = nullptr;
            TControl& owner = *std::exchange(m_mouseOwner, nullptr);
            if (!owner.AsWinControl())
                owner.Invalidate(); // It may be looking pressed.
            Fire(owner.OnCaptureLost);
        }
        break;
    case WM_MOUSEWHEEL:
        if (DoMouseWheel(GET_WHEEL_DELTA_WPARAM(message.WParam)))
            return 0;
        break;
    case WM_CONTEXTMENU:
        if (HandleContextMenu(message))
            return 0;
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(message.WParam) == Handle() && LOWORD(message.LParam) == HTCLIENT) {
            const TControl& target = MouseTarget(ScreenToClient(MousePosition()));
            if (HCURSOR cursor = target.m_cursor ? target.m_cursor : m_cursor) {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
        break;
    }
    return std::nullopt;
}

TControl& TWinControl::MouseTarget(TPoint point)
{
    if (m_mouseOwner)
        return *m_mouseOwner;
    for (auto child = m_controls.rbegin(); child != m_controls.rend(); ++child) {
        TControl& control = **child;
        if (!control.AsWinControl() && control.Visible() && control.Bounds().Contains(point) && control.WantsMouse())
            return control;
    }
    return *this;
}

TMouseEvent TWinControl::MouseEventFor(const TControl& target, const TMessage& message, TMouseButton button) const
{
    const TPoint origin = &target == this ? TPoint{} : target.Bounds().TopLeft();
    return {button, message.Point() - origin, CurrentShiftState()};
}

void TWinControl::HandleMouseMove(const TMessage& message)
{
    if (!m_hoveredControl) {
        TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&tracking);
    }
    TControl& target = MouseTarget(message.Point());
    const auto life = target.Watch();
    const auto event = MouseEventFor(target, message, TMouseButton::None);
    SetHoveredControl(target.ClientRect().Contains(event.Position) ? &target : nullptr);
    if (!life.expired() && target.Enabled())
        target.MouseMove(event);
}

void TWinControl::HandleButtonDown(const TMessage& message, TMouseButton button, bool isDouble)
{
    TControl& target = MouseTarget(message.Point());
    if (!target.Enabled())
        return;
    auto event = MouseEventFor(target, message, button);
    event.Double = isDouble;
    if (button == TMouseButton::Left && !IsNative()) {
        target.SetMouseCapture(true);
        m_pressedControl = &target;
    }
    const auto life = target.Watch();
    target.MouseDown(event);
    if (!life.expired() && isDouble && button == TMouseButton::Left)
        Fire(target.OnDoubleClick);
}

void TWinControl::HandleButtonUp(const TMessage& message, TMouseButton button)
{
    TControl& target = MouseTarget(message.Point());
    const auto event = MouseEventFor(target, message, button);
    bool clicked = false;
    if (button == TMouseButton::Left) {
        clicked = std::exchange(m_pressedControl, nullptr) == &target && target.ClientRect().Contains(event.Position);
        target.SetMouseCapture(false);
    }
    const auto life = target.Watch();
    if (target.Enabled())
        target.MouseUp(event);
    if (!life.expired() && clicked && target.Enabled())
        target.Click();
}

bool TWinControl::HandleContextMenu(const TMessage& message)
{
    const bool byKeyboard = message.Point() == TPoint{-1, -1};
    const TPoint at = byKeyboard ? ClientToScreen(ClientRect().Center()) : message.Point();
    const TControl& target = MouseTarget(ScreenToClient(at));
    const auto& handler = target.OnContextMenu ? target.OnContextMenu : OnContextMenu;
    if (!handler)
        return false;
    Fire(handler, at);
    return true;
}

void TWinControl::SetHoveredControl(TControl* control)
{
    TControl* previous = std::exchange(m_hoveredControl, control);
    if (previous == control)
        return;
    const auto life = Watch();
    if (previous)
        previous->SetHovered(false);
    if (!life.expired() && m_hoveredControl)
        m_hoveredControl->SetHovered(true);
}
