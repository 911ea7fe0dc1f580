#include "forms/Window.h"

#include "forms/Application.h"
#include "platform/Errors.h"

#include <commctrl.h>
#include <imm.h>

namespace {

constexpr auto ObjectProperty = L"Vendrel.Object";
constexpr UINT_PTR SubclassId = 1;

TWindow* BoundObject(HWND window)
{
    return static_cast<TWindow*>(GetPropW(window, ObjectProperty));
}

void ChangeWindowBits(HWND window, int index, DWORD bits, bool on)
{
    const LONG_PTR old = GetWindowLongPtrW(window, index);
    SetWindowLongPtrW(window, index, on ? old | bits : old & ~LONG_PTR{bits});
}

thread_local int procedureDepth = 0;

// Counts the calls of our window procedures that are under way on this thread.
struct TInProcedure {
    TInProcedure() { ++procedureDepth; }
    ~TInProcedure() { --procedureDepth; }
    TInProcedure(const TInProcedure&) = delete;
};

bool IsPainting(UINT id)
{
    return id == WM_PAINT || id == WM_NCPAINT || id == WM_ERASEBKGND || id == WM_DRAWITEM || id == WM_PRINTCLIENT;
}

} // namespace

TWindow::TWindow(const TWindowParams& params, HWND parent, const TRect& bounds) : m_native(params.Native)
{
    if (PausePoint)
        PausePoint();
    if (!m_native)
        RegisterWindowClass(params.ClassName);
    HWND window = CheckWin32(CreateWindowExW(params.ExStyle, params.ClassName, L"", params.Style, bounds.Left,
                                             bounds.Top, bounds.Width(), bounds.Height(), parent, nullptr,
                                             GetModuleHandleW(nullptr), m_native ? nullptr : this));
    if (m_native) {
        Attach(window);
        SetWindowSubclass(window, SubclassProcedure, SubclassId, 0);
    }
    // Only edits take text. Elsewhere an input method would turn shortcuts such as O or WASD into a composition.
    if (lstrcmpiW(params.ClassName, WC_EDITW) != 0)
        ImmAssociateContext(window, nullptr);
}

TWindow::~TWindow()
{
    if (HWND window = m_handle) {
        Detach();
        DestroyWindow(window);
    }
}

TWindow* TWindow::FromHandle(HWND window)
{
    // Another instance of the program has the same property, with an address that means nothing here.
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    TWindow* object = BoundObject(window);
    return object && object->m_bound ? object : nullptr;
}

LRESULT TWindow::Send(UINT id, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageW(m_handle, id, wParam, lParam);
}

void TWindow::MarkWindow(const std::wstring& property)
{
    m_marks.push_back(property);
    SetPropW(m_handle, property.c_str(), this);
}

void TWindow::SetWindowStyle(DWORD bits, bool on)
{
    ChangeWindowBits(m_handle, GWL_STYLE, bits, on);
}

void TWindow::SetWindowExStyle(DWORD bits, bool on)
{
    ChangeWindowBits(m_handle, GWL_EXSTYLE, bits, on);
}

LRESULT TWindow::WndProc(const TMessage& message)
{
    return DefaultProc(message);
}

LRESULT TWindow::DefaultProc(const TMessage& message)
{
    if (!m_handle)
        return 0;
    return (m_native ? DefSubclassProc : DefWindowProcW)(m_handle, message.Id, message.WParam, message.LParam);
}

int TWindow::ProcedureDepth()
{
    return procedureDepth;
}

LRESULT TWindow::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    const TInProcedure inProcedure;
    if (id == WM_NCCREATE)
        static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)->Attach(window);
    if (TWindow* object = BoundObject(window)) {
        if (id == WM_NCDESTROY)
            object->Detach();
        else
            return object->Receive({id, wParam, lParam});
    }
    return DefWindowProcW(window, id, wParam, lParam);
}

LRESULT TWindow::SubclassProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const TInProcedure inProcedure;
    TWindow* object = BoundObject(window);
    if (object && id != WM_NCDESTROY)
        return object->Receive({id, wParam, lParam});
    if (object)
        object->Detach();
    return DefSubclassProc(window, id, wParam, lParam);
}

void TWindow::RegisterWindowClass(const wchar_t* name)
{
    WNDCLASSEXW info{.cbSize = sizeof info};
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, name, &info))
        return;
    info = {.cbSize = sizeof info,
            .style = CS_DBLCLKS,
            .lpfnWndProc = Procedure,
            .hInstance = instance,
            .hIcon = LoadIconW(instance, ApplicationIconName),
            .hCursor = LoadCursorW(nullptr, IDC_ARROW),
            .lpszClassName = name};
    CheckWin32(RegisterClassExW(&info));
}

void TWindow::Attach(HWND window)
{
    m_handle = window;
    SetPropW(window, ObjectProperty, this);
}

void TWindow::Detach()
{
    if (m_native)
        RemoveWindowSubclass(m_handle, SubclassProcedure, SubclassId);
    for (const auto& mark : m_marks)
        RemovePropW(m_handle, mark.c_str());
    RemovePropW(m_handle, ObjectProperty);
    m_handle = nullptr;
}

LRESULT TWindow::Receive(const TMessage& message)
{
    if (!m_bound)
        return DefaultProc(message);
    LRESULT result = 0;
    RunHandler(IsPainting(message.Id) ? THandlerKind::Recurring : THandlerKind::Action,
               [&] { result = WndProc(message); });
    return result;
}

THiddenWindow::THiddenWindow(THandler handler)
    : TWindow({L"Vendrel.Hidden", WS_POPUP, WS_EX_TOOLWINDOW}, nullptr), m_handler(std::move(handler))
{}

LRESULT THiddenWindow::WndProc(const TMessage& message)
{
    const auto result = m_handler(message);
    return result ? *result : DefaultProc(message);
}
