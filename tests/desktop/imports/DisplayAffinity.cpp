// Display affinity as Windows keeps it: the window property "StandIn.Affinity" remembers it for tests to read, and
// captures of the screen leave out the windows that it excludes, showing what lies beneath them instead. X does not
// know of such windows, so while the process has any, its captures come from the program "beneath", which composes
// the screen without them as the compositing manager composes it.
#include "Imports.h"
#include "ScreenCommand.h"

#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Handles.h"
#include "platform/Sockets.h"
#include "platform/Text.h"

#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr auto Property = L"StandIn.Affinity";
constexpr auto WholeWindowProperty = L"__wine_x11_whole_window"; // Wine's X window for a top-level window.

std::mutex lock;
std::set<HWND> excluded; // Guarded by the lock.

BOOL WINAPI SetAffinity(HWND window, DWORD affinity)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || GetAncestor(window, GA_ROOT) != window) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!SetPropW(window, Property, ULongToHandle(affinity)))
        return FALSE;
    const std::scoped_lock guard{lock};
    affinity == WDA_EXCLUDEFROMCAPTURE ? void(excluded.insert(window)) : void(excluded.erase(window));
    return TRUE;
}

BOOL WINAPI GetAffinity(HWND window, DWORD* affinity)
{
    *affinity = HandleToULong(GetPropW(window, Property));
    return IsWindow(window);
}

// The X windows of the excluded windows that still exist, shown or not: Wine changes a window's state a moment
// before X does, so only X can tell which of them are on the screen at the moment of a capture.
std::vector<uint32_t> ExcludedXWindows()
{
    const std::scoped_lock guard{lock};
    std::erase_if(excluded, [](HWND window) { return !IsWindow(window); });
    std::vector<uint32_t> windows;
    for (HWND window : excluded) {
        if (const auto id = HandleToULong(GetPropW(window, WholeWindowProperty)))
            windows.push_back(id);
    }
    return windows;
}

// One per process, started on first use; it ends when the connection closes, with the process.
class TBeneath {
public:
    // Pixels of the screen rectangle, row by row from the top, without the given X windows.
    std::vector<uint32_t> Compose(const RECT& area, const std::vector<uint32_t>& leftOut)
    {
        const std::scoped_lock guard{m_lock};
        if (!m_connection)
            Start();
        const int width = area.right - area.left, height = area.bottom - area.top;
        std::vector<int32_t> request{area.left, area.top, width, height, static_cast<int32_t>(leftOut.size()), 0};
        request.insert(request.end(), leftOut.begin(), leftOut.end());
        std::vector<uint32_t> pixels(size_t(width) * height);
        if (!SendAll(request.data(), request.size() * sizeof request[0]) ||
            !ReceiveAll(pixels.data(), pixels.size() * sizeof pixels[0]))
            throw EUserError("beneath stopped answering");
        return pixels;
    }

private:
    void Start()
    {
        const auto listener = OpenSocket();
        CheckWin32(BindSocket(listener.get(), LoopbackAddress(0)) && listen(listener.get(), 1) == 0);
        auto command = Widen(Format("\"{}\" {}", BeneathPath, LocalPort(listener.get())));
        STARTUPINFOW startup{.cb = sizeof startup};
        PROCESS_INFORMATION process{};
        CheckWin32(CreateProcessW(Widen(Format("Z:{}", BeneathPath)).c_str(), command.data(), nullptr, nullptr, FALSE,
                                  0, nullptr, nullptr, &startup, &process));
        m_connection = TUniqueSocket{accept(listener.get(), nullptr, nullptr)};
        CheckWin32(m_connection.get() != INVALID_SOCKET);
    }

    bool SendAll(const void* bytes, size_t count)
    {
        for (size_t done = 0; done < count;) {
            const int sent = send(m_connection.get(), static_cast<const char*>(bytes) + done, int(count - done), 0);
            if (sent <= 0)
                return false;
            done += sent;
        }
        return true;
    }

    bool ReceiveAll(void* bytes, size_t count)
    {
        for (size_t done = 0; done < count;) {
            const int got = recv(m_connection.get(), static_cast<char*>(bytes) + done, int(count - done), 0);
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    }

    TWinsock m_winsock;
    std::mutex m_lock;
    TUniqueSocket m_connection;
};

bool IsScreenDc(HDC dc)
{
    if (!dc || GetObjectType(dc) != OBJ_DC)
        return false;
    HWND window = WindowFromDC(dc);
    return !window || window == GetDesktopWindow();
}

BOOL WINAPI CaptureAwareBitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                               DWORD operation)
{
    if (!BitBlt(target, x, y, width, height, source, sourceX, sourceY, operation))
        return FALSE;
    if (!IsScreenDc(source) || width <= 0 || height <= 0)
        return TRUE;
    const auto leftOut = ExcludedXWindows();
    if (leftOut.empty())
        return TRUE;
    try {
        // The whole rectangle at one moment, so that no window is caught half moved, shown or hidden.
        static TBeneath beneath;
        const auto pixels = beneath.Compose({sourceX, sourceY, sourceX + width, sourceY + height}, leftOut);
        TBitmap picture{width, height};
        std::ranges::copy(pixels, picture.Pixels().begin());
        BitBlt(target, x, y, width, height, picture.Dc(), 0, 0, SRCCOPY);
        return TRUE;
    } catch (const std::exception& failure) {
        RecordCall("CaptureFailed", {{"message", failure.what()}});
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
}

[[gnu::constructor]] void Install()
{
    ReplaceImport("SetWindowDisplayAffinity", SetAffinity);
    ReplaceImport("GetWindowDisplayAffinity", GetAffinity);
    ReplaceImport("BitBlt", CaptureAwareBitBlt);
}

} // namespace
