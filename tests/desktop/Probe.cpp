// The end-to-end tests' eyes inside Wine: answers each line of JSON on its input with one on its output.
#include "forms/Application.h"
#include "forms/Clipboard.h"
#include "forms/ImageFiles.h"
#include "platform/Json.h"
#include "platform/Scope.h"
#include "platform/Screen.h"
#include "platform/Text.h"

#include <iostream>

namespace {

// Bounds each wait on another process: for the answer to a message, and for a terminated process
// to be gone.
constexpr UINT MessageTimeoutMs = 10'000;

TJson Describe(const TRect& rect)
{
    return {{"x", rect.Left}, {"y", rect.Top}, {"width", rect.Width()}, {"height", rect.Height()}};
}

HWND WindowOf(const TJson& request)
{
    // The inverse of the cast in AddWindow: handles travel through JSON as plain integers.
    return reinterpret_cast<HWND>(JsonInt64(request, "window"));
}

// Empty when the window did not answer in time or the send failed, so that a window's own answer
// of 0 stays distinct. SMTO_NORMAL lets this thread serve messages sent to its own windows while
// it waits.
std::optional<DWORD_PTR> Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, MessageTimeoutMs, &result))
        return std::nullopt;
    return result;
}

TJson PropertiesOf(HWND window)
{
    auto properties = TJson::object();
    const auto add = [](HWND, LPWSTR name, HANDLE value, ULONG_PTR list) {
        // A property may be named by an atom, in which case the pointer is really a small integer
        // and must not be read as text.
        if (!IS_INTRESOURCE(name))
            (*reinterpret_cast<TJson*>(list))[Narrow(name)] = reinterpret_cast<intptr_t>(value);
        // Anything but TRUE would end the enumeration early.
        return TRUE;
    };
    EnumPropsExW(window, add, reinterpret_cast<LPARAM>(&properties));
    return properties;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list)
{
    wchar_t className[256] = L"", title[512] = L"";
    GetClassNameW(window, className, std::size(className));
    // Reads the title that the system keeps instead of sending WM_GETTEXT, so a hung window cannot
    // block the listing.
    InternalGetWindowText(window, title, std::size(title));
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    TJson entry{{"handle", reinterpret_cast<intptr_t>(window)},
                {"root", reinterpret_cast<intptr_t>(GetAncestor(window, GA_ROOT))},
                {"process", process},
                {"class", Narrow(className)},
                {"text", Narrow(title)},
                {"visible", IsWindowVisible(window) != 0},
                {"enabled", IsWindowEnabled(window) != 0},
                {"exStyle", GetWindowLongW(window, GWL_EXSTYLE)},
                {"properties", PropertiesOf(window)}};
    // Merges the position and size into the same flat object, beside the handle and the flags.
    entry.update(Describe(WindowRect(window)));
    reinterpret_cast<TJson*>(list)->push_back(std::move(entry));
    return TRUE;
}

TJson ListWindows(const TJson&)
{
    auto windows = TJson::array();
    // EnumWindows yields only top-level windows, while EnumChildWindows descends through all
    // levels below one. Each tree is therefore listed with its root first, and "root" tells the
    // trees apart.
    const auto addTree = [](HWND window, LPARAM list) {
        AddWindow(window, list);
        EnumChildWindows(window, AddWindow, list);
        return TRUE;
    };
    EnumWindows(addTree, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

TJson Focus(const TJson&)
{
    GUITHREADINFO info{.cbSize = sizeof info};
    // Thread 0 stands for the foreground thread. If the call fails, the zeroed structure yields 0
    // for both handles.
    GetGUIThreadInfo(0, &info);
    return {{"active", reinterpret_cast<intptr_t>(info.hwndActive)},
            {"focus", reinterpret_cast<intptr_t>(info.hwndFocus)}};
}

TJson WindowText(const TJson& request)
{
    // The reported length leaves out the terminator, hence one more: a length of 5 gives a buffer
    // of 6. Without an answer the buffer has one zero, and the result is an empty text.
    std::wstring text(Send(WindowOf(request), WM_GETTEXTLENGTH, 0, 0).value_or(0) + 1, L'\0');
    // The system carries the text of WM_GETTEXT across processes, so a pointer into our memory
    // works. Reading up to the first zero then copes with a text that became shorter between the
    // two calls.
    Send(WindowOf(request), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    return Narrow(text.c_str());
}

TJson SendToWindow(const TJson& request)
{
    const auto result = Send(WindowOf(request), JsonInt(request, "message"), JsonInt64(request, "wParam"),
                             JsonInt64(request, "lParam"));
    // The cast restores the sign, so that -1 is not reported as a huge number. Null means that no
    // answer came.
    return result ? TJson(static_cast<LRESULT>(*result)) : TJson();
}

TJson PostToWindow(const TJson& request)
{
    // Tells only whether the message was queued, not whether it has been handled.
    return PostMessageW(WindowOf(request), JsonInt(request, "message"), JsonInt64(request, "wParam"),
                        JsonInt64(request, "lParam"));
}

TJson ClipboardText(const TJson&)
{
    CheckWin32(OpenClipboard(nullptr));
    const TScopeExit close{[] { CloseClipboard(); }};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return nullptr;
    // Declared after the closing guard and thus run before it: the data is unlocked while the
    // clipboard is still open. The text has been copied by then.
    const TScopeExit unlock{[data] { GlobalUnlock(data); }};
    return Narrow(static_cast<const wchar_t*>(GlobalLock(data)));
}

TJson SaveClipboardImage(const TJson& request)
{
    const auto picture = ClipboardBitmap();
    if (picture)
        SaveBitmapAsPng(*picture, JsonString(request, "path"));
    return picture.has_value();
}

// Keeps the clipboard open, as a misbehaving program would.
TJson HoldClipboard(const TJson& request)
{
    return JsonBool(request, "hold") ? OpenClipboard(Application().Handle()) : CloseClipboard();
}

// Takes a key, as another program would; false when it is taken already.
TJson HoldHotkey(const TJson& request)
{
    // The key serves as the hotkey's id as well, so a release needs nothing but the same key.
    // Without a window the hotkey belongs to the calling thread, which must also be the one to
    // release it.
    const int key = JsonInt(request, "key");
    return (JsonBool(request, "hold") ? RegisterHotKey(nullptr, key, 0, key) : UnregisterHotKey(nullptr, key)) != 0;
}

// Ends a process as the task manager would.
TJson Terminate(const TJson& request)
{
    // SYNCHRONIZE is needed for the wait below, PROCESS_TERMINATE for the ending itself.
    const TUniqueHandle process{OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, JsonInt(request, "process"))};
    // TerminateProcess only starts the ending, so success is reported once the process is really
    // gone.
    return process && TerminateProcess(process.get(), 1) &&
           WaitForSingleObject(process.get(), MessageTimeoutMs) == WAIT_OBJECT_0;
}

// The name that Windows gives a path in 8.3 form, as a program that lists the folder would see it.
TJson ShortPath(const TJson& request)
{
    const auto path = Widen(JsonString(request, "path"));
    // Room for the longest path that Windows supports, so one call is enough and no size has to be
    // asked for first.
    std::wstring shortPath(32768, L'\0');
    const DWORD length = CheckWin32(GetShortPathNameW(path.c_str(), shortPath.data(), shortPath.size()));
    return Narrow({shortPath.data(), length});
}

// A handler takes the whole request and returns the bare result, which Answer wraps. A new command
// needs only an entry here.
const std::map<std::string, TJson (*)(const TJson&)> Commands{
    {"windows", ListWindows},
    {"focus", Focus},
    {"text", WindowText},
    {"send", SendToWindow},
    {"post", PostToWindow},
    {"clipboardText", ClipboardText},
    {"saveClipboardImage", SaveClipboardImage},
    {"holdClipboard", HoldClipboard},
    {"holdHotkey", HoldHotkey},
    {"terminate", Terminate},
    {"shortPath", ShortPath},
};

// Gives an object with either "result" or "error". Malformed JSON, an unknown command, for which
// at() throws, and a failing handler all end in the catch, so one bad line does not stop the
// probe.
TJson Answer(const std::string& line)
{
    try {
        const auto request = ParseJson(line).value();
        return {{"result", Commands.at(JsonString(request, "command"))(request)}};
    } catch (const std::exception& error) {
        return {{"error", error.what()}};
    }
}

} // namespace

int main()
{
    TApplication application{"Probe"};
    // Input is read aside, so that our windows keep answering broadcasts.
    const std::jthread reader{[&application] {
        // The line is captured by copy, since the loop overwrites it while the posted answer may
        // still be waiting. std::endl flushes, without which a caller waiting on a pipe might
        // never see the answer.
        for (std::string line; std::getline(std::cin, line);)
            application.Post([line] { std::cout << DumpJson(Answer(line)) << std::endl; });
        // At the end of the input the application is told to quit through the same path as the
        // answers.
        application.Post([&application] { application.Terminate(); });
    }};
    application.Run();
}
