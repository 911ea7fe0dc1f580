/*
 * Gives the tests their scratch files, simulated input, recorded calls and pixel access. Input
 * reaches controls as window messages, sent directly for the mouse and posted through the message
 * loop for keys. Painting is checked by having a control draw into a bitmap and reading single
 * pixels from it.
 */
#include "TestSupport.h"

#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/AppPaths.h"

TTemporaryFolder::TTemporaryFolder() : m_path(JoinPath(EnvironmentValue("TEMP"), NewAccessToken()))
{
    ForceFolders(m_path);
}

TTemporaryFolder::~TTemporaryFolder()
{
    RemoveFolder(m_path);
}

std::string TTemporaryFolder::operator/(std::string_view name) const
{
    return JoinPath(m_path, name);
}

void RemoveFolder(const std::string& path)
{
    // Content goes first, because RemoveDirectoryW removes only empty folders.
    for (const auto& entry : ListFolder(path)) {
        if (entry.IsFolder())
            RemoveFolder(JoinPath(path, entry.Name));
        else
            TryDeleteFile(JoinPath(path, entry.Name));
    }
    RemoveDirectoryW(Widen(path).c_str());
}

void PutFile(const std::string& path, std::string_view bytes)
{
    ForceFolders(FolderOf(path));
    WriteFileBytes(path, bytes);
}

void PutConfig(std::string_view json)
{
    PutFile(GetConfigFilePath(), json);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition is tested after each round of messages, about every 2 ms; a timeout of zero
    // returns false without testing it.
    for (const auto deadline = TickCount() + timeout; TickCount() < deadline; Sleep(2)) {
        Application().ProcessMessages();
        if (condition())
            return true;
    }
    return false;
}

std::vector<TJson> TakeRecordedCalls(std::string_view name)
{
    constexpr auto Log = "C:\\calls.log";
    // The next unread log line for each name, so taking one name's calls doesn't skip another's.
    static std::map<std::string, size_t> taken;
    auto lines = Split(FileExists(Log) ? ReadFileBytes(Log) : "", '\n');
    // Drops what follows the last newline: nothing, or a line still being written.
    lines.pop_back();
    std::vector<TJson> calls;
    for (size_t& next = taken[std::string{name}]; next < lines.size(); ++next) {
        if (auto call = ParseJson(lines[next]); call && JsonString(*call, "call") == name)
            calls.push_back(std::move(*call));
    }
    return calls;
}

void SendMouse(TControl& control, UINT message, TPoint point, WPARAM buttons)
{
    // A control without a window gets its mouse through the parent: for one at (10, 20), point (5,
    // 5) is sent as (15, 25).
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    if (!windowed)
        point = point + control.Bounds().TopLeft();
    (windowed ? windowed : control.Parent())->Send(message, buttons, MAKELPARAM(point.X, point.Y));
}

void ClickControl(TControl& control)
{
    const TPoint center = control.ClientRect().Center();
    SendMouse(control, WM_LBUTTONDOWN, center, MK_LBUTTON);
    SendMouse(control, WM_LBUTTONUP, center);
}

void PressKey(TWinControl& control, int key, TShiftState shift)
{
    const auto hold = [](TShiftState held) {
        // The high bit, 0x80, marks a key as down.
        BYTE keys[256] = {};
        keys[VK_SHIFT] = held.Shift << 7;
        keys[VK_MENU] = held.Alt << 7;
        keys[VK_CONTROL] = held.Ctrl << 7;
        keys[VK_LWIN] = held.Win << 7;
        SetKeyboardState(keys);
    };
    // Earlier messages are handled first, so that they don't see the modifiers.
    Application().ProcessMessages();
    hold(shift);
    PostMessageW(control.Handle(), WM_KEYDOWN, key, 1);
    PostMessageW(control.Handle(), WM_KEYUP, key, 0xC0000001);
    Application().ProcessMessages();
    // Released again, or later input would see the modifiers held.
    hold({});
}

TBitmap PictureOf(TWinControl& control)
{
    TBitmap picture{control.ClientRect().Size()};
    control.Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
    return picture;
}

TColor ColorAt(const TBitmap& picture, int x, int y)
{
    REQUIRE(picture.Bounds().Contains({x, y}));
    // Pixels lie row by row: (3, 2) in a picture 10 wide is index 23.
    return ToColor(picture.Pixels()[y * picture.Width() + x]);
}
