// A stand-in for Explorer's desktop: "Progman" with its icon view and a wallpaper, kept below every other window.
#include "dcomp/Compositor.h"

#include <cstdio>

namespace {

constexpr UINT_PTR FollowTimer = 1;
constexpr UINT FollowIntervalMs = 20;

TCompositor compositor;

// Blue at the top to plum at the bottom, with what has been composed onto it.
void PaintDesktop(HWND desktop, const TRect& area)
{
    TBitmap picture{area.Size()};
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const auto pixels = picture.Pixels();
    for (int y = area.Top; y < area.Bottom; ++y)
        std::ranges::fill(pixels.subspan((y - area.Top) * area.Width(), area.Width()),
                          ToPixel(RGB(32 + 80 * y / height, 80 - 24 * y / height, 136 - 24 * y / height)));
    compositor.Draw(desktop, picture, area.TopLeft());
    HDC dc = GetDCEx(desktop, nullptr, DCX_CACHE); // Not clipped by the children.
    BitBlt(dc, area.Left, area.Top, area.Width(), area.Height(), picture.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(desktop, dc);
}

LRESULT CALLBACK ShellProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        RECT area{};
        GetUpdateRect(window, &area, FALSE);
        ValidateRect(window, nullptr);
        PaintDesktop(GetAncestor(window, GA_ROOT), TRect::From(area));
        return 0;
    }
    if (message == WM_COPYDATA) {
        compositor.Accept(reinterpret_cast<HWND>(wParam), *reinterpret_cast<COPYDATASTRUCT*>(lParam));
        SetTimer(window, FollowTimer, FollowIntervalMs, nullptr);
    }
    if (message == WM_COPYDATA || message == WM_TIMER) {
        for (const TRect& area : compositor.TakeChangedAreas())
            PaintDesktop(window, area);
        return TRUE;
    }
    if (message == WM_WINDOWPOSCHANGING && !GetParent(window))
        reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateShellWindow(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle, HWND parent)
{
    const WNDCLASSW info{
        .lpfnWndProc = ShellProcedure, .hCursor = LoadCursorW(nullptr, IDC_ARROW), .lpszClassName = className};
    RegisterClassW(&info);
    return CreateWindowExW(exStyle, className, title, style | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), parent, nullptr, nullptr,
                           nullptr);
}

} // namespace

int main()
{
    SetProcessDPIAware();
    // On a click into a window that covers the screen, Wine confines the pointer with an invisible window. A popup menu
    // then ends the grab but leaves that window, which swallows every click. Without this property Wine does not try.
    RemovePropW(GetDesktopWindow(), L"__wine_x11_clip_window");
    HWND desktop =
        CreateShellWindow(L"Progman", L"Program Manager", WS_POPUP | WS_SYSMENU, WS_EX_NOREDIRECTIONBITMAP, nullptr);
    CreateShellWindow(L"SHELLDLL_DefView", L"", WS_CHILD, 0, desktop);
    RedrawWindow(desktop, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::puts("shell ready");
    std::fflush(stdout);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
}
