/*
 * Finds the window under a point by going through the top-level windows from the front and
 * stopping at the first that passes. State and owners decide whether a window counts at all, then
 * its visible bounds and its region decide whether the point hits it. Window properties mark the
 * program's own frames and overlays, which are passed over.
 */
#include "capture/CaptureWindowFinder.h"

#include "platform/Screen.h"

#include <dwmapi.h>

namespace {

constexpr auto FrameWindowProperty = L"Vendrel.FrameWindow";

// Nothing where DWM is missing or does not know.
template <class TValue>
std::optional<TValue> ReadDwmAttribute(HWND window, DWMWINDOWATTRIBUTE attribute)
{
    // Loaded once and kept in a static, so the function pointer taken from it stays valid.
    static const TUniqueModule library{LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)};
    static const auto getAttribute = [] {
        decltype(&DwmGetWindowAttribute) function = nullptr;
        if (library)
            BindExport(library.get(), "DwmGetWindowAttribute", function);
        return function;
    }();
    TValue value{};
    if (!getAttribute || FAILED(getAttribute(window, attribute, &value, sizeof value)))
        return std::nullopt;
    return value;
}

bool IsExcludedFromCapture(HWND window)
{
    DWORD affinity = WDA_NONE;
    return GetWindowDisplayAffinity(window, &affinity) && affinity != WDA_NONE;
}

bool IsOwnFrameWindow(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The process check keeps another program's window with a property of this name from counting.
    return process == GetCurrentProcessId() && GetPropW(window, FrameWindowProperty);
}

// True also for a window without a region.
bool RegionContains(HWND window, TPoint point)
{
    // GetWindowRgn copies into a region that must already exist. Its coordinates start at the
    // window's corner, not the client area's, and ERROR also means that no region is set.
    const TUniqueGdi<HRGN> region{CreateRectRgn(0, 0, 0, 0)};
    const TPoint inWindow = point - WindowRect(window).TopLeft();
    return GetWindowRgn(window, region.get()) == ERROR || PtInRegion(region.get(), inWindow.X, inWindow.Y);
}

} // namespace

void MarkAsFrameWindow(TForm& form)
{
    form.MarkWindow(FrameWindowProperty);
}

std::optional<TRect> GetCaptureWindowRect(HWND window)
{
    RECT plain{};
    if (!GetWindowRect(window, &plain))
        return std::nullopt;
    // GetWindowRect includes the invisible sizing border, so it serves only when DWM gives no
    // answer.
    const TRect bounds = TRect::From(ReadDwmAttribute<RECT>(window, DWMWA_EXTENDED_FRAME_BOUNDS).value_or(plain));
    return bounds.IsEmpty() ? std::nullopt : std::optional{bounds};
}

bool IsCapturableWindow(HWND window, HWND excluded)
{
    // A cloaked window, such as one on another virtual desktop, still counts as visible to
    // IsWindowVisible, so DWM is asked too.
    if (!IsWindowVisible(window) || IsIconic(window) || GetWindowLongW(window, GWL_STYLE) & WS_CHILD ||
        GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT ||
        ReadDwmAttribute<DWORD>(window, DWMWA_CLOAKED).value_or(0) || IsExcludedFromCapture(window))
        return false;
    constexpr int LongestOwnerChain = 32;
    // The walk starts at the window itself and goes up its owners, so a dialog of an excluded
    // window is excluded too. The limit ends the loop whatever happens to the chain meanwhile.
    for (int step = 0; window && step < LongestOwnerChain; ++step, window = GetWindow(window, GW_OWNER)) {
        if (window == excluded || GetPropW(window, CaptureEditOverlayProperty) || IsOwnFrameWindow(window))
            return false;
    }
    return true;
}

TFoundWindow FindCapturableWindowAt(TPoint point, HWND excluded)
{
    struct TSearch {
        TPoint Point;
        HWND Excluded;
        TFoundWindow Found;
    } search{point, excluded};
    // Returning TRUE goes on to the next window and FALSE stops. It is noexcept because no
    // exception may pass through the Windows code that calls it.
    const auto visit = [](HWND window, LPARAM context) noexcept -> BOOL {
        auto& search = *reinterpret_cast<TSearch*>(context);
        const auto bounds = IsCapturableWindow(window, search.Excluded) ? GetCaptureWindowRect(window) : std::nullopt;
        if (!bounds || !bounds->Contains(search.Point) || !RegionContains(window, search.Point))
            return TRUE;
        search.Found = {window, *bounds};
        return FALSE;
    };
    // EnumWindows also returns FALSE when the callback stops it, so its result cannot tell success
    // from failure here.
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}
