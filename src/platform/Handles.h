// One owner template for every kind of Windows handle.
#pragma once

#include <windows.h>

#include <bit>
#include <utility>

// Owns a handle that Close releases. Null means none; INVALID_HANDLE_VALUE and INVALID_SOCKET become null.
template <class THandle, auto Close>
class TUnique {
public:
    TUnique() = default;
    explicit TUnique(THandle handle) : m_handle(std::bit_cast<intptr_t>(handle) == -1 ? THandle{} : handle) {}
    TUnique(TUnique&& other) noexcept : m_handle(other.release()) {}
    TUnique& operator=(TUnique other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~TUnique() { reset(); }

    THandle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != THandle{}; }
    THandle release() { return std::exchange(m_handle, THandle{}); }
    void reset()
    {
        if (m_handle)
            Close(release());
    }
    // For a call that hands the handle out through a pointer.
    THandle* put()
    {
        reset();
        return &m_handle;
    }

private:
    THandle m_handle{};
};

// The address of an imported function is not a constant, so each gets a function of ours.
namespace Closers {
// clang-format off
inline void Kernel(HANDLE handle) { CloseHandle(handle); }
inline void Search(HANDLE search) { FindClose(search); }
inline void Key(HKEY key) { RegCloseKey(key); }
inline void Module(HMODULE module) { FreeLibrary(module); }
inline void Global(HGLOBAL memory) { GlobalFree(memory); }
inline void Gdi(HGDIOBJ object) { DeleteObject(object); }
inline void MemoryDc(HDC dc) { DeleteDC(dc); }
inline void Icon(HICON icon) { DestroyIcon(icon); }
inline void Menu(HMENU menu) { DestroyMenu(menu); }
inline void Window(HWND window) { DestroyWindow(window); }
// clang-format on
} // namespace Closers

using TUniqueHandle = TUnique<HANDLE, Closers::Kernel>;
using TUniqueSearch = TUnique<HANDLE, Closers::Search>;
using TUniqueKey = TUnique<HKEY, Closers::Key>;
using TUniqueModule = TUnique<HMODULE, Closers::Module>;
using TUniqueGlobal = TUnique<HGLOBAL, Closers::Global>;
using TUniqueDc = TUnique<HDC, Closers::MemoryDc>;
using TUniqueIcon = TUnique<HICON, Closers::Icon>;
using TUniqueMenu = TUnique<HMENU, Closers::Menu>;
using TUniqueWindow = TUnique<HWND, Closers::Window>;
template <class TObject>
using TUniqueGdi = TUnique<TObject, Closers::Gdi>;

// The screen's device context, for a scope.
class TScreenDc {
public:
    TScreenDc() = default;
    TScreenDc(const TScreenDc&) = delete;
    ~TScreenDc() { ReleaseDC(nullptr, m_dc); }
    HDC get() const { return m_dc; }

private:
    HDC m_dc = GetDC(nullptr);
};

// Keeps a GDI object selected for a scope. Declare it after the object's owner.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    TSelection(const TSelection&) = delete;
    ~TSelection() { SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Looks an export up as the function pointer's type; false when it is missing.
template <class TFunction>
bool BindExport(HMODULE module, const char* name, TFunction*& function)
{
    function = reinterpret_cast<TFunction*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    return function != nullptr;
}
