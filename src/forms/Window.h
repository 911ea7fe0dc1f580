// The binding between a window and the object that answers its messages.
#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TMessage {
    UINT Id = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;

    // The point that mouse messages carry.
    TPoint Point() const { return {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))}; }
};

struct TWindowParams {
    const wchar_t* ClassName = L"Vendrel.Control";
    DWORD Style = 0;
    DWORD ExStyle = 0;
    bool Native = false; // A class of Windows, to be subclassed; otherwise one of ours, registered on first use.
};

// The window exists from the constructor to the destructor, unless Windows destroys it with its owner or parent.
class TWindow {
public:
    TWindow(const TWindow&) = delete;
    virtual ~TWindow();

    // Null for a window that is not ours.
    static TWindow* FromHandle(HWND window);
    // Where a long piece of work on the windows' thread may pause, to let input in: before each window is made, and
    // between the items that a list is filled with.
    static inline void (*PausePoint)() = nullptr;
    // How many calls of our window procedures are under way on this thread. A pause inside one would leave Windows in
    // the middle of a message, a window being made among them.
    static int ProcedureDepth();

    HWND Handle() const { return m_handle; }
    LRESULT Send(UINT id, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Sets a window property, whose value is this object, for as long as the window lives.
    void MarkWindow(const std::wstring& property);
    void SetWindowStyle(DWORD bits, bool on);
    void SetWindowExStyle(DWORD bits, bool on);

protected:
    TWindow(const TWindowParams& params, HWND parent, const TRect& bounds = {});

    // Exceptions are caught and reported by the caller. Messages sent during construction reach only this base.
    virtual LRESULT WndProc(const TMessage& message);
    // The window class's own handling.
    LRESULT DefaultProc(const TMessage& message);
    // From here on no message reaches WndProc.
    void Unbind() { m_bound = false; }
    bool IsNative() const { return m_native; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    static void RegisterWindowClass(const wchar_t* name);
    void Attach(HWND window);
    void Detach();
    LRESULT Receive(const TMessage& message);

    HWND m_handle = nullptr;
    bool m_native;
    bool m_bound = true;
    std::vector<std::wstring> m_marks;
};

// A top-level window that is never shown; unlike a message-only window it receives broadcasts.
class THiddenWindow : public TWindow {
public:
    // Nothing: the default handling.
    using THandler = std::function<std::optional<LRESULT>(const TMessage&)>;

    explicit THiddenWindow(THandler handler);

private:
    LRESULT WndProc(const TMessage& message) override;

    THandler m_handler;
};
