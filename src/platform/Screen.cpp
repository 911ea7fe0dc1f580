#include "platform/Screen.h"

#include "platform/Errors.h"
#include "platform/Text.h"

#include <shellscalingapi.h>

namespace {

TMonitor Describe(HMONITOR handle)
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(handle, &info)) {
        const TRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return {.Bounds = screen, .WorkArea = screen, .Primary = true};
    }
    UINT dpiX = 0, dpiY = 0;
    const bool hasDpi = SUCCEEDED(GetDpiForMonitor(handle, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX > 0;
    return {.Handle = handle,
            .Bounds = TRect::From(info.rcMonitor),
            .WorkArea = TRect::From(info.rcWork),
            .Dpi = hasDpi ? static_cast<int>(dpiX) : DesignDpi,
            .Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
            .DeviceName = Narrow(info.szDevice)};
}

} // namespace

std::vector<TMonitor> Monitors()
{
    std::vector<TMonitor> monitors;
    const auto add = [](HMONITOR monitor, HDC, RECT*, LPARAM list) noexcept {
        reinterpret_cast<std::vector<TMonitor>*>(list)->push_back(Describe(monitor));
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty())
        monitors.push_back(MonitorAtPoint({}));
    return monitors;
}

TMonitor MonitorAtPoint(TPoint point)
{
    return Describe(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

TMonitor MonitorOfRect(const TRect& rect)
{
    const RECT native = rect;
    return Describe(MonitorFromRect(&native, MONITOR_DEFAULTTONEAREST));
}

TRect GetWorkAreaAtPoint(TPoint point)
{
    return MonitorAtPoint(point).WorkArea;
}

TRect GetVirtualScreenRect()
{
    return Box(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
               GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

TPoint MousePosition()
{
    POINT position{};
    GetCursorPos(&position);
    return TPoint::From(position);
}

bool ExceedsDragDistance(TPoint moved)
{
    return std::abs(moved.X) >= GetSystemMetrics(SM_CXDRAG) || std::abs(moved.Y) >= GetSystemMetrics(SM_CYDRAG);
}

TRect WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return TRect::From(rect);
}

void CopyScreenRect(const TRect& area, TBitmap& target)
{
    const TScreenDc screen;
    CheckWin32(BitBlt(target.Dc(), 0, 0, area.Width(), area.Height(), screen.get(), area.Left, area.Top,
                      SRCCOPY | CAPTUREBLT));
}

TBitmap CaptureScreenRect(const TRect& area)
{
    TBitmap picture{area.Size()};
    CopyScreenRect(area, picture);
    return picture;
}

void DrawMouseCursor(TBitmap& target, TPoint origin)
{
    CURSORINFO cursor{.cbSize = sizeof cursor};
    if (!GetCursorInfo(&cursor) || !(cursor.flags & CURSOR_SHOWING))
        return;
    const TUniqueIcon copy{CopyIcon(cursor.hCursor)}; // Its owner may destroy the original at any moment.
    ICONINFO info;
    if (!copy || !GetIconInfo(copy.get(), &info))
        return;
    const TUniqueGdi<HBITMAP> mask{info.hbmMask}, color{info.hbmColor};
    const TPoint hotspot{static_cast<int>(info.xHotspot), static_cast<int>(info.yHotspot)};
    const TPoint at = TPoint::From(cursor.ptScreenPos) - origin - hotspot;
    DrawIconEx(target.Dc(), at.X, at.Y, copy.get(), 0, 0, 0, nullptr, DI_NORMAL);
}

void PresentLayered(HWND window, TPoint topLeft, const TBitmap& picture)
{
    POINT position = topLeft, origin{};
    SIZE size{picture.Width(), picture.Height()};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, &position, &size, picture.Dc(), &origin, 0, &blend, ULW_ALPHA);
}

void ExcludeFromCapture(HWND window)
{
    SetWindowDisplayAffinity(window, WDA_EXCLUDEFROMCAPTURE);
}
