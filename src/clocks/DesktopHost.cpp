/*
 * Finds the shell window behind or holding the desktop icons and turns a window into its child.
 * The search asks the program manager to create a wallpaper worker, then looks for it in the
 * places where shells put it. Embedding changes styles, parent and position in that order, checks
 * the outcome, and undoes the styles and the parent if a step did not take. Whether the host is
 * the program manager decides the stacking and the need for a layered window.
 */
#include "clocks/DesktopHost.h"

#include "clocks/AlphaWidgetRaster.h"
#include "platform/Screen.h"

namespace {

constexpr auto ProgramManagerClass = L"Progman";
constexpr auto WorkerClass = L"WorkerW";
constexpr auto IconViewClass = L"SHELLDLL_DefView";
constexpr UINT KeepBounds = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
constexpr UINT ShowAnew = SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE;

bool HasClass(HWND window, std::wstring_view name)
{
    wchar_t actual[256] = L"";
    GetClassNameW(window, actual, std::size(actual));
    return name == actual;
}

HWND ChildOfClass(HWND parent, const wchar_t* name)
{
    return parent ? FindWindowExW(parent, nullptr, name, nullptr) : nullptr;
}

HWND IconViewOf(HWND window)
{
    return ChildOfClass(window, IconViewClass);
}

HWND FindTopLevelWindow(bool (*matches)(HWND))
{
    struct TSearch {
        bool (*Matches)(HWND);
        HWND Found;
    } search{matches, nullptr};
    // Captures nothing, as EnumWindows takes a plain function pointer; the search travels through
    // the parameter instead. Returning FALSE ends the enumeration at the first match.
    const auto visit = [](HWND window, LPARAM parameter) -> BOOL {
        auto& search = *reinterpret_cast<TSearch*>(parameter);
        if (search.Matches(window))
            search.Found = window;
        return !search.Found;
    };
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The shell's private message that moves the wallpaper into a window of its own, behind the icons.
void RequestWallpaperWorker(HWND programManager, WPARAM wParam, LPARAM lParam)
{
    constexpr UINT SpawnWorkerMessage = 0x052C, TimeoutMs = 500;
    // The wait is limited, so a shell that does not answer holds up the caller for about half a
    // second per request at most.
    SendMessageTimeoutW(programManager, SpawnWorkerMessage, wParam, lParam, SMTO_ABORTIFHUNG, TimeoutMs, nullptr);
}

HWND FindWallpaperWorker(HWND programManager)
{
    if (HWND child = ChildOfClass(programManager, WorkerClass))
        return child;
    // Otherwise the worker is a top-level window that comes after the icons' window in the
    // stacking order, so the search starts behind that one.
    HWND iconHost = FindTopLevelWindow([](HWND window) { return IconViewOf(window) != nullptr; });
    return iconHost ? FindWindowExW(nullptr, iconHost, WorkerClass, nullptr) : nullptr;
}

// Percentages below 40 are raised to 40, so a window set to 10 still remains visible.
bool SetWindowOpacityPercent(HWND window, int percent)
{
    constexpr int LowestPercent = 40;
    return SetLayeredWindowAttributes(window, 0, OpacityToAlpha(std::max(percent, LowestPercent)), LWA_ALPHA);
}

struct TWindowStyles {
    LONG_PTR Style, ExStyle;

    void ApplyTo(HWND window) const
    {
        SetWindowLongPtrW(window, GWL_STYLE, Style);
        SetWindowLongPtrW(window, GWL_EXSTYLE, ExStyle);
    }
};

// WS_POPUP and WS_CHILD exclude each other, so one goes before the other is set. WS_VISIBLE goes
// too, which keeps the window hidden until it has its parent and position. WS_EX_TRANSPARENT is
// cleared first and comes back only for a window that is not interactive.
TWindowStyles EmbeddedStyles(TWindowStyles styles, bool interactive, bool layered)
{
    styles.Style &= ~LONG_PTR{WS_POPUP | WS_VISIBLE};
    styles.Style |= WS_CHILD | WS_CLIPSIBLINGS;
    styles.ExStyle &= ~(WS_EX_APPWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT);
    styles.ExStyle |=
        WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | (interactive ? 0 : WS_EX_TRANSPARENT) | (layered ? WS_EX_LAYERED : 0);
    return styles;
}

} // namespace

HWND FindDesktopHost()
{
    HWND programManager = FindWindowW(ProgramManagerClass, nullptr);
    if (!programManager)
        return nullptr;
    // Which form the shell understands depends on its version.
    RequestWallpaperWorker(programManager, 13, 0);
    RequestWallpaperWorker(programManager, 13, 1);
    RequestWallpaperWorker(programManager, 0, 0);

    // Newer shells keep both the icons and the wallpaper inside the program manager.
    if ((GetWindowLongPtrW(programManager, GWL_EXSTYLE) & WS_EX_NOREDIRECTIONBITMAP) && IconViewOf(programManager))
        return programManager;
    if (HWND worker = FindWallpaperWorker(programManager))
        return worker;
    // One more request and search, in case the worker was not there yet.
    RequestWallpaperWorker(programManager, 0, 0);
    return FindWallpaperWorker(programManager);
}

HWND FindDesktopIconHost(bool requireIcons)
{
    HWND host = FindDesktopHost();
    if (!requireIcons || IconViewOf(host))
        return host;
    // The icons may sit in another top-level window than the wallpaper. Without a visible one, the
    // wallpaper's window has to do.
    HWND iconHost = FindTopLevelWindow([](HWND window) {
        return IsWindowVisible(window) && (HasClass(window, ProgramManagerClass) || HasClass(window, WorkerClass)) &&
               IconViewOf(window);
    });
    return iconHost ? iconHost : host;
}

bool EmbedInDesktop(HWND window, HWND host, const TRect& bounds, int opacityPercent, bool interactive)
{
    const bool inProgramManager = HasClass(host, ProgramManagerClass);
    if (!IsWindow(host) || (inProgramManager && !IconViewOf(host)))
        return false;

    // Read before the first change, since the way back below depends on them.
    const TWindowStyles oldStyles{GetWindowLongPtrW(window, GWL_STYLE), GetWindowLongPtrW(window, GWL_EXSTYLE)};
    HWND oldParent = ParentWindowOf(window);
    const bool needsAlpha = inProgramManager || opacityPercent < 100;
    ShowWindow(window, SW_HIDE);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, KeepBounds);
    EmbeddedStyles(oldStyles, interactive, interactive || needsAlpha).ApplyTo(window);
    SetParent(window, host);

    if (ParentWindowOf(window) == host && (!needsAlpha || SetWindowOpacityPercent(window, opacityPercent))) {
        const TPoint position = ScreenToHost(host, bounds.TopLeft());
        // A window placed after the icon view lies directly below the icons. An interactive one
        // goes on top, as does a window in a wallpaper worker, which has no need to be sorted
        // against the icons.
        SetWindowPos(window, inProgramManager && !interactive ? IconViewOf(host) : HWND_TOP, position.X, position.Y,
                     bounds.Width(), bounds.Height(), ShowAnew);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The calls above may fail without a sign, so the result itself is checked, with the
        // window's bounds compared in screen coordinates.
        if (IsWindowVisible(window) && ParentWindowOf(window) == host && WindowRect(window) == bounds)
            return true;
    }

    SetParent(window, oldParent);
    oldStyles.ApplyTo(window);
    const TPoint position = ScreenToHost(oldParent, bounds.TopLeft());
    SetWindowPos(window, nullptr, position.X, position.Y, bounds.Width(), bounds.Height(), ShowAnew | SWP_NOZORDER);
    return false;
}

void PlaceBelowDesktopIcons(HWND window, HWND host, bool toTop)
{
    if (!IsWindow(host) || ParentWindowOf(window) != host)
        return;
    // Moving to the top needs no icon view; without one, a request to go below the icons leaves
    // the order alone.
    if (HWND icons = IconViewOf(host); toTop || icons)
        SetWindowPos(window, toTop ? HWND_TOP : icons, 0, 0, 0, 0, KeepBounds);
}

HWND ParentWindowOf(HWND window)
{
    return GetAncestor(window, GA_PARENT);
}

TPoint ScreenToHost(HWND host, TPoint point)
{
    POINT native = point;
    ScreenToClient(host, &native);
    return TPoint::From(native);
}

TPoint ClampToWorkArea(TPoint position, TSize size)
{
    constexpr int FarAway = 1'000'000; // A stored position may be so large that adding the size would overflow.
    // A stored X of 2,000,000,000 becomes 1,000,000 first, and MovedInto then brings the box into
    // the nearest monitor's work area.
    const TRect bounds =
        Box({std::clamp(position.X, -FarAway, FarAway), std::clamp(position.Y, -FarAway, FarAway)}, size);
    return bounds.MovedInto(MonitorOfRect(bounds).WorkArea).TopLeft();
}
