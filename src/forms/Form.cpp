#include "forms/Form.h"

#include "platform/Errors.h"
#include "platform/Screen.h"

#include <commctrl.h>

namespace {

TWindowParams FormParams(const TFormStyle& style)
{
    TWindowParams params{style.ClassName, WS_POPUP | WS_CLIPCHILDREN, style.ExtraExStyle};
    if (style.Border == TBorderStyle::Dialog) {
        params.Style |= WS_CAPTION | WS_SYSMENU;
        params.ExStyle |= WS_EX_DLGMODALFRAME;
    } else if (style.Border == TBorderStyle::Sizeable) {
        params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
    }
    if (style.StayOnTop)
        params.ExStyle |= WS_EX_TOPMOST;
    if (style.ShowInTaskBar) {
        params.Style |= WS_SYSMENU | WS_MINIMIZEBOX;
        params.ExStyle |= WS_EX_APPWINDOW;
    } else if (style.Border == TBorderStyle::None) {
        params.ExStyle |= WS_EX_TOOLWINDOW;
    }
    return params;
}

HWND FormOwner(const TFormStyle& style)
{
    if (style.Owner)
        return style.Owner->Handle();
    // A hidden owner keeps a window out of the task bar without the narrow caption of a tool window.
    return style.ShowInTaskBar || style.Border == TBorderStyle::None ? nullptr : Application().Handle();
}

} // namespace

TForm::TForm(const TFormStyle& style) : TWinControl(FormParams(style), FormOwner(style)), m_autoScale(style.AutoScale)
{
    m_visible = false;
    m_bounds = WindowRect(Handle());
    if (m_autoScale)
        m_dpi = MonitorOfRect(m_bounds).Dpi;
    Send(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS)); // Windows does this for its own dialogs only.
    Application().m_forms.push_back(this);
}

TForm::~TForm()
{
    BeginDestroy();
    std::erase(Application().m_forms, this);
    if (IsWindowVisible(Handle()))
        ShowWindow(Handle(), SW_HIDE); // Or the user would watch the controls go.
    DestroyControls();                 // While they can still ask this form for its DPI.
}

void TForm::SetClientSize(TSize design)
{
    m_layoutBounds = Box({}, design);
    ResizeClient();
}

void TForm::SetPixelBounds(const TRect& pixels)
{
    SetWindowPos(Handle(), nullptr, pixels.Left, pixels.Top, pixels.Width(), pixels.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TForm::CenterOn(const TRect& area)
{
    const TMonitor monitor = MonitorOfRect(area);
    if (m_autoScale)
        SetDpi(monitor.Dpi);
    // Larger than the work area, it would leave its bottom, and its buttons, under the taskbar.
    SetPixelBounds(CenteredIn(area, FittedInto(Bounds().Size(), monitor.WorkArea)).MovedInto(monitor.WorkArea));
}

void TForm::CenterOnScreen()
{
    CenterOn(GetWorkAreaAtPoint(MousePosition()));
}

void TForm::SetDpi(int dpi)
{
    if (std::exchange(m_dpi, dpi) == dpi)
        return;
    ResizeClient();
    AppearanceChanged();
}

void TForm::SetVisible(bool visible)
{
    if (visible)
        return ShowWith(IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    if (!std::exchange(m_visible, false))
        return;
    // First, or Windows would activate another program for want of an enabled window of ours.
    for (HWND window : std::exchange(m_disabledWindows, {}))
        EnableWindow(window, TRUE);
    ShowWindow(Handle(), SW_HIDE);
    Fire(OnHide);
}

void TForm::ShowNoActivate()
{
    ShowWith(SW_SHOWNA);
}

void TForm::BringToFront()
{
    BringWindowToTop(Handle());
    SetForegroundWindow(Handle());
}

bool TForm::StayOnTop() const
{
    return GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST;
}

void TForm::SetStayOnTop(bool onTop)
{
    SetWindowPos(Handle(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TForm::SetAlpha(BYTE alpha)
{
    SetWindowExStyle(WS_EX_LAYERED, true);
    SetLayeredWindowAttributes(Handle(), 0, alpha, LWA_ALPHA);
}

void TForm::SetShape(TUniqueGdi<HRGN> shape)
{
    if (SetWindowRgn(Handle(), shape.get(), TRUE))
        shape.release(); // The window owns it now.
}

void TForm::SetRoundCorners(int corner)
{
    SetShape(TUniqueGdi<HRGN>{CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, corner, corner)});
}

TModalResult TForm::ShowModal()
{
    ReleaseCapture();
    HWND previouslyActive = GetActiveWindow();
    m_modalResult = TModalResult::None;
    const auto disable = [](HWND window, LPARAM context) noexcept {
        auto& form = *reinterpret_cast<TForm*>(context);
        const bool ours = window == form.Handle() || GetWindow(window, GW_OWNER) == form.Handle();
        if (!ours && IsWindowVisible(window) && IsWindowEnabled(window)) {
            form.m_disabledWindows.push_back(window);
            EnableWindow(window, FALSE);
        }
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), disable, reinterpret_cast<LPARAM>(this));

    const auto life = Watch();
    RunHandler(THandlerKind::Action, [&] { // Nothing that is released meanwhile is destroyed under the caller.
        Show();
        if (Visible())
            BringToFront();
        Application().RunUntil([&] { return life.expired() || !Visible() || !Handle(); });
    });
    if (life.expired())
        return TModalResult::Cancel;
    Hide();
    if (IsWindowVisible(previouslyActive))
        SetActiveWindow(previouslyActive);
    return m_modalResult == TModalResult::None ? TModalResult::Cancel : m_modalResult;
}

void TForm::EndModal(TModalResult result)
{
    m_modalResult = result;
    Hide();
}

void TForm::Close()
{
    if (OnCloseQuery && !OnCloseQuery())
        return;
    const auto life = Watch();
    Hide();
    Fire(OnClose);
    if (!life.expired())
        Application().ReleaseIfOwned(*this);
}

LRESULT TForm::WndProc(const TMessage& message)
{
    switch (message.Id) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY: // Its owner's window is going.
        Application().ReleaseIfOwned(*this);
        break;
    case WM_ACTIVATE: {
        const LRESULT result = DefaultProc(message);
        Fire(LOWORD(message.WParam) == WA_INACTIVE ? OnDeactivate : OnActivate);
        return result;
    }
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const TRect bounds = WindowRect(Handle());
        const bool changed = std::exchange(m_bounds, bounds) != bounds;
        const LRESULT result = DefaultProc(message);
        if (changed)
            Fire(OnBoundsChanged);
        return result;
    }
    case WM_GETMINMAXINFO:
        if (m_minimumSize != TSize{})
            reinterpret_cast<MINMAXINFO*>(message.LParam)->ptMinTrackSize = {Scale(m_minimumSize.Width),
                                                                             Scale(m_minimumSize.Height)};
        return 0;
    case WM_DPICHANGED: {
        const int dpi = LOWORD(message.WParam);
        if (m_autoScale && std::exchange(m_dpi, dpi) != dpi) {
            // Windows suggests the old size scaled, which may pass the new monitor's work area. It is shrunk where it
            // stands: the user may be dragging it there.
            const TRect suggested = TRect::From(*reinterpret_cast<RECT*>(message.LParam));
            SetPixelBounds(Box(suggested.TopLeft(), FittedInto(suggested.Size(), MonitorOfRect(suggested).WorkArea)));
            AppearanceChanged();
        }
        Fire(OnDpiChanged, dpi);
        return 0;
    }
    case WM_SYSCOMMAND:
        // There is no menu bar, so a tap on Alt or F10 would only swallow the next key.
        if ((message.WParam & 0xFFF0) == SC_KEYMENU && message.LParam != VK_SPACE)
            return 0;
        break;
    }
    return TWinControl::WndProc(message);
}

void TForm::ShowWith(int command)
{
    const bool wasVisible = std::exchange(m_visible, true);
    ShowWindow(Handle(), command);
    // A process's first ShowWindow obeys its launcher, which may have asked for it to be hidden or minimised.
    if (m_visible && (!IsWindowVisible(Handle()) || IsIconic(Handle())))
        ShowWindow(Handle(), command == SW_SHOWNA ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
    if (!wasVisible)
        Fire(OnShow);
}

void TForm::ResizeClient()
{
    if (m_layoutBounds.IsEmpty())
        return;
    RECT window = ScaleForDpi(m_layoutBounds, m_dpi);
    AdjustWindowRectExForDpi(&window, GetWindowLongW(Handle(), GWL_STYLE), FALSE, GetWindowLongW(Handle(), GWL_EXSTYLE),
                             m_dpi);
    SetPixelBounds(Box(Bounds().TopLeft(), TRect::From(window).Size()));
}

HWND TForm::HintWindow()
{
    if (!m_hintWindowHandle) {
        constexpr int WidestHint = 480;
        m_hintWindowHandle =
            CheckWin32(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                       0, 0, 0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
        SendMessageW(m_hintWindowHandle, TTM_SETMAXTIPWIDTH, 0, Scale(WidestHint));
        // A hint pops up under the pointer, in the middle of what the form's owner may be recording.
        if (m_excludedFromCapture)
            ::ExcludeFromCapture(m_hintWindowHandle);
    }
    return m_hintWindowHandle;
}

void TForm::ExcludeFromCapture()
{
    m_excludedFromCapture = true;
    ::ExcludeFromCapture(Handle());
    if (m_hintWindowHandle)
        ::ExcludeFromCapture(m_hintWindowHandle);
}

void TForm::SetHintsActive(bool active)
{
    if (m_hintWindowHandle)
        SendMessageW(m_hintWindowHandle, TTM_ACTIVATE, active, 0); // Deactivating also hides a shown hint.
}
