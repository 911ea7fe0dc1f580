// A stand-in for the shell's DesktopWallpaper class. It answers from C:\wallpaper.json, {"path", "position", "color"}.
// Like Windows it also lists a monitor that is no longer attached, here before the real ones.
#include "../ComObject.h"

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Screen.h"
#include "platform/Text.h"

#include <shlwapi.h>
#include <shobjidl.h>

namespace {

constexpr auto SettingsPath = R"(C:\wallpaper.json)";
constexpr auto DetachedMonitor = "detached";

// The file is read anew for each call, so a change shows at once. When it is missing or is not
// valid JSON, the empty value lets the callers' defaults apply.
TJson Settings()
{
    return FileExists(SettingsPath) ? ParseJson(ReadFileBytes(SettingsPath)).value_or(TJson{}) : TJson{};
}

// The detached monitor has a name but no handle, which is how the methods below tell it from a
// real one. With two real monitors the count is 3, index 0 is the detached one, and index 3 gives
// E_FAIL.
std::vector<TMonitor> KnownMonitors()
{
    auto monitors = Monitors();
    monitors.insert(monitors.begin(), {.DeviceName = DetachedMonitor});
    return monitors;
}

std::optional<TMonitor> FindMonitor(LPCWSTR id)
{
    for (const auto& monitor : KnownMonitors()) {
        // A null id matches nothing, so the methods that look up a monitor answer E_INVALIDARG.
        if (id && monitor.DeviceName == Narrow(id))
            return monitor;
    }
    return std::nullopt;
}

struct TWallpaper : TComObject<IDesktopWallpaper> {
    STDMETHODIMP GetMonitorDevicePathCount(UINT* count) override
    {
        *count = KnownMonitors().size();
        return S_OK;
    }
    STDMETHODIMP GetMonitorDevicePathAt(UINT index, LPWSTR* id) override
    {
        const auto monitors = KnownMonitors();
        // SHStrDupW allocates the copy, which the caller must release with CoTaskMemFree.
        return index < monitors.size() ? SHStrDupW(Widen(monitors[index].DeviceName).c_str(), id) : E_FAIL;
    }
    STDMETHODIMP GetMonitorRECT(LPCWSTR id, RECT* rect) override
    {
        const auto monitor = FindMonitor(id);
        if (!monitor)
            return E_INVALIDARG;
        *rect = monitor->Bounds;
        // S_FALSE still passes SUCCEEDED, so a caller must compare with S_OK to notice that the
        // monitor is detached.
        return monitor->Handle ? S_OK : S_FALSE;
    }
    STDMETHODIMP GetWallpaper(LPCWSTR id, LPWSTR* path) override
    {
        const auto monitor = FindMonitor(id);
        if (!monitor)
            return E_INVALIDARG;
        // Code that takes the first monitor listed without checking it gets the old picture
        // instead of the one in the settings.
        return SHStrDupW(monitor->Handle ? Widen(JsonString(Settings(), "path")).c_str() : LR"(C:\old.jpg)", path);
    }
    // The number in the file is handed over as a COLORREF, with red in the lowest byte: 255 is
    // pure red.
    STDMETHODIMP GetBackgroundColor(COLORREF* color) override
    {
        *color = JsonInt(Settings(), "color", Rgb(0x48447C));
        return S_OK;
    }
    STDMETHODIMP GetPosition(DESKTOP_WALLPAPER_POSITION* position) override
    {
        *position = DESKTOP_WALLPAPER_POSITION(JsonInt(Settings(), "position", DWPOS_FILL));
        return S_OK;
    }

    STDMETHODIMP SetWallpaper(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP SetBackgroundColor(COLORREF) override { return E_NOTIMPL; }
    STDMETHODIMP SetPosition(DESKTOP_WALLPAPER_POSITION) override { return E_NOTIMPL; }
    STDMETHODIMP SetSlideshow(IShellItemArray*) override { return E_NOTIMPL; }
    STDMETHODIMP GetSlideshow(IShellItemArray**) override { return E_NOTIMPL; }
    STDMETHODIMP SetSlideshowOptions(DESKTOP_SLIDESHOW_OPTIONS, UINT) override { return E_NOTIMPL; }
    STDMETHODIMP GetSlideshowOptions(DESKTOP_SLIDESHOW_OPTIONS*, UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP AdvanceSlideshow(LPCWSTR, DESKTOP_SLIDESHOW_DIRECTION) override { return E_NOTIMPL; }
    STDMETHODIMP GetStatus(DESKTOP_SLIDESHOW_STATE*) override { return E_NOTIMPL; }
    STDMETHODIMP Enable(BOOL) override { return E_NOTIMPL; }
};

} // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** object)
{
    return classId == __uuidof(DesktopWallpaper) ? CreateComObject<TClassFactory<TWallpaper>>(id, object)
                                                 : CLASS_E_CLASSNOTAVAILABLE;
}
