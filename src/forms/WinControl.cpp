// TWinControl's window, children and painting. Its layout and its mouse input have files of their own.
#include "forms/WinControl.h"

#include "forms/Form.h"
#include "platform/Scope.h"
#include "platform/Text.h"

namespace {

TWindowParams ChildParams(TWindowParams params)
{
    params.Style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (params.Native ? 0 : WS_CLIPCHILDREN);
    return params;
}

// After these a native control may have drawn its own look, without WM_PAINT.
bool MayDrawNatively(UINT id)
{
    constexpr UINT Messages[] = {WM_SETTEXT,  WM_ENABLE,   WM_SETFOCUS,  WM_KILLFOCUS,   WM_UPDATEUISTATE,
                                 BM_SETCHECK, BM_SETSTATE, CB_SETCURSEL, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                 WM_KEYDOWN,  WM_KEYUP,    WM_CHAR,      WM_COMMAND,     CB_RESETCONTENT};
    return std::ranges::count(Messages, id) != 0;
}

} // namespace

TWinControl::TWinControl(TWinControl& parent, const TWindowParams& params)
    : TControl(parent), TWindow(ChildParams(params), parent.Handle())
{
    TWinControl::BringToFront();
    ApplyFont();
}

TWinControl::TWinControl(const TWindowParams& params, HWND owner) : TWindow(params, owner) {}

TWinControl::~TWinControl()
{
    BeginDestroy();
    DestroyControls();
    if (m_nativeFont)
        Send(WM_SETFONT); // The window outlives the font by a moment.
}

TWinControl* TWinControl::Containing(HWND window)
{
    for (; window; window = GetAncestor(window, GA_PARENT)) {
        if (auto* control = dynamic_cast<TWinControl*>(FromHandle(window)))
            return control;
    }
    return nullptr;
}

TControl* TWinControl::FindControl(std::string_view name)
{
    for (const auto& child : m_controls) {
        if (child->Name() == name)
            return child.get();
        if (auto* windowed = child->AsWinControl(); auto* found = windowed ? windowed->FindControl(name) : nullptr)
            return found;
    }
    return nullptr;
}

TRect TWinControl::ClientRect() const
{
    RECT client{};
    GetClientRect(Handle(), &client);
    return TRect::From(client);
}

TPoint TWinControl::ClientToScreen(TPoint point) const
{
    POINT native = point;
    ::ClientToScreen(Handle(), &native);
    return TPoint::From(native);
}

void TWinControl::SetVisible(bool visible)
{
    if (visible == Visible())
        return;
    TControl::SetVisible(visible);
    ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
    if (!visible)
        GiveUpFocus();
}

void TWinControl::SetEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    TControl::SetEnabled(enabled);
    if (!enabled)
        GiveUpFocus();
    EnableWindow(Handle(), enabled);
}

std::string TWinControl::Text() const
{
    std::wstring text(GetWindowTextLengthW(Handle()) + 1, L'\0');
    text.resize(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size())));
    return Narrow(text);
}

void TWinControl::SetText(const std::string& text)
{
    if (text != TWinControl::Text())
        SetWindowTextW(Handle(), Widen(text).c_str());
}

void TWinControl::Invalidate(const TRect& part)
{
    const RECT native = part;
    if (Handle()) // A null window would mean every window on the screen.
        InvalidateRect(Handle(), &native, !PaintsItself());
}

void TWinControl::BringToFront()
{
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT TWinControl::WndProc(const TMessage& message)
{
    if (PaintsItself()) {
        if (message.Id == WM_ERASEBKGND)
            return 1;
        if (message.Id == WM_PAINT || message.Id == WM_PRINTCLIENT) {
            message.WParam ? PaintInto(reinterpret_cast<HDC>(message.WParam)) : PaintWindow();
            return 0;
        }
    }
    if (const auto result = Reflect(message))
        return *result;

    const auto life = Watch();
    if (const auto result = HandleMouse(message); result || life.expired())
        return result.value_or(0);
    const LRESULT result = DefaultProc(message);
    if (life.expired())
        return result;

    if (IsNative() && PaintsItself() && MayDrawNatively(message.Id))
        Invalidate();
    if (message.Id == WM_SIZE) {
        if (PaintsItself())
            Invalidate();
        Layout();
        UpdateHint();
        Resized();
    } else if (message.Id == WM_SETFOCUS || message.Id == WM_KILLFOCUS) {
        if (message.Id == WM_SETFOCUS && TabStop)
            Form().RememberFocus(*this);
        Fire(message.Id == WM_SETFOCUS ? OnEnter : OnExit);
    }
    return result;
}

void TWinControl::Paint(TCanvas& canvas)
{
    canvas.FillRect(canvas.ClipRect(), Color());
    TControl::Paint(canvas);
}

void TWinControl::AppearanceChanged()
{
    m_nativeBrush.reset();
    ApplyFont();
    Invalidate();
    for (const auto& child : m_controls)
        child->AppearanceChanged();
    Layout();
}

void TWinControl::ApplyBounds(const TRect& pixels)
{
    if (std::exchange(m_bounds, pixels) != pixels)
        SetWindowPos(Handle(), nullptr, pixels.Left, pixels.Top, pixels.Width(), pixels.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::BeginDestroy()
{
    Unbind();
    for (const auto& child : m_controls)
        child->BeginDestroy();
}

std::unique_ptr<TControl> TWinControl::Take(TControl& child)
{
    const auto found = std::ranges::find(m_controls, &child, &std::unique_ptr<TControl>::get);
    auto taken = std::move(*found);
    m_controls.erase(found);
    Forget(child);
    Invalidate(child.Bounds());
    Layout();
    return taken;
}

void TWinControl::Forget(const TControl& child)
{
    for (TControl** reference : {&m_hoveredControl, &m_pressedControl, &m_mouseOwner}) {
        if (*reference == &child)
            *reference = nullptr;
    }
}

void TWinControl::DestroyControls()
{
    while (!m_controls.empty()) {
        const auto last = std::move(m_controls.back());
        m_controls.pop_back();
    }
}

void TWinControl::GiveUpFocus()
{
    // Windows would leave the focus where the user cannot see or use it.
    if (HWND focus = GetFocus(); Parent() && (focus == Handle() || IsChild(Handle(), focus)))
        Form().SetFocus();
}

void TWinControl::ApplyFont()
{
    if (!IsNative())
        return;
    auto font = AcquireFont(Font());
    if (font == m_nativeFont)
        return;
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font->get()), FALSE);
    m_nativeFont = std::move(font);
}

void TWinControl::PaintWindow()
{
    PAINTSTRUCT paint;
    HWND window = Handle();
    // Only a back buffer is clipped to it.
    const TUniqueGdi<HRGN> invalid{DoubleBuffered ? CreateRectRgn(0, 0, 0, 0) : nullptr};
    const bool ragged = invalid && GetUpdateRgn(window, invalid.get(), FALSE) == COMPLEXREGION;
    HDC dc = BeginPaint(window, &paint);
    const TScopeExit endPaint{[&] { EndPaint(window, &paint); }};
    const TRect area = TRect::From(paint.rcPaint);
    if (!dc || area.IsEmpty())
        return;
    if (!DoubleBuffered)
        return PaintInto(dc);
    TBitmap buffer{area.Size()};
    if (ragged) { // Such as a thin ring around a large area, which need not be drawn.
        OffsetRgn(invalid.get(), -area.Left, -area.Top);
        SelectClipRgn(buffer.Dc(), invalid.get());
    }
    {
        TCanvas shifted{buffer};
        shifted.MoveOrigin(-area.TopLeft());
        PaintInto(buffer.Dc());
    }
    TCanvas{dc}.Draw(area.TopLeft(), buffer);
}

void TWinControl::PaintInto(HDC dc)
{
    const auto paint = [dc](TControl& control, const TRect& bounds) {
        TCanvas canvas{dc};
        if (canvas.ClipRect().Intersection(bounds).IsEmpty())
            return;
        canvas.Clip(bounds);
        canvas.MoveOrigin(bounds.TopLeft());
        canvas.SetFont(control.Font());
        control.Paint(canvas);
    };
    paint(*this, ClientRect());
    for (const auto& child : m_controls) {
        if (child->Visible() && !child->AsWinControl())
            paint(*child, child->Bounds());
    }
}

std::optional<LRESULT> TWinControl::Reflect(const TMessage& message)
{
    const auto childOf = [](HWND window) { return dynamic_cast<TWinControl*>(FromHandle(window)); };
    switch (message.Id) {
    case WM_COMMAND:
        if (auto* child = childOf(reinterpret_cast<HWND>(message.LParam))) {
            child->Command(HIWORD(message.WParam));
            return 0;
        }
        break;
    case WM_NOTIFY:
        if (auto& header = *reinterpret_cast<NMHDR*>(message.LParam); auto* child = childOf(header.hwndFrom))
            return child->Notification(header);
        break;
    case WM_DRAWITEM:
        if (const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
            auto* child = childOf(item.hwndItem)) {
            child->DrawItem(item);
            return TRUE;
        }
        break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        if (auto* child = childOf(reinterpret_cast<HWND>(message.LParam))) {
            if (!child->m_nativeBrush)
                child->m_nativeBrush = TUniqueGdi<HBRUSH>{CreateSolidBrush(child->Color())};
            SetTextColor(reinterpret_cast<HDC>(message.WParam), child->FontColor());
            SetBkColor(reinterpret_cast<HDC>(message.WParam), child->Color());
            return reinterpret_cast<LRESULT>(child->m_nativeBrush.get());
        }
        break;
    }
    return std::nullopt;
}
