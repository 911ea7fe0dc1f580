// A stand-in for Explorer's desktop: "Progman" with its icon view and a wallpaper, kept below every other window.
#include <windows.h>

#include <cstdio>

namespace {

// Blue at the top to plum at the bottom.
void PaintWallpaper(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    for (LONG y = paint.rcPaint.top; y < paint.rcPaint.bottom; ++y) {
        const RECT row{paint.rcPaint.left, y, paint.rcPaint.right, y + 1};
        SetDCBrushColor(dc, RGB(32 + 80 * y / height, 80 - 24 * y / height, 136 - 24 * y / height));
        FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK ShellProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PaintWallpaper(window);
        return 0;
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
    HWND desktop =
        CreateShellWindow(L"Progman", L"Program Manager", WS_POPUP | WS_SYSMENU, WS_EX_NOREDIRECTIONBITMAP, nullptr);
    CreateShellWindow(L"SHELLDLL_DefView", L"", WS_CHILD, 0, desktop);
    RedrawWindow(desktop, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::puts("shell ready");
    std::fflush(stdout);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
}
