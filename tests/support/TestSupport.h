// What the unit tests share. They run in a portable copy of the staged folder, with a TApplication; each test case
// starts without a "data" folder, and fails if an exception leaves a handler unexpectedly.
#pragma once

#include "forms/Form.h"
#include "platform/Format.h"
#include "platform/Json.h"

#include <doctest/doctest.h>

#include <chrono>

using namespace std::chrono_literals;

// A new, empty folder, removed with its content.
class TTemporaryFolder {
public:
    TTemporaryFolder();
    ~TTemporaryFolder();
    const std::string& Path() const { return m_path; }
    std::string operator/(std::string_view name) const;

private:
    std::string m_path;
};

void RemoveFolder(const std::string& path);
// Creates the folders on the way.
void PutFile(const std::string& path, std::string_view bytes);
// Replaces config.json.
void PutConfig(std::string_view json);

// Handles messages until the condition holds; false when the time is up.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s);

// The messages of the exceptions that have left handlers since the last call.
std::vector<std::string> TakeReportedExceptions();

// What the stand-ins under tests/desktop have recorded since the last call of this name was taken, oldest first.
std::vector<TJson> TakeRecordedCalls(std::string_view name);

// Mouse messages as Windows would send them, at a point of a control, with or without a window.
void SendMouse(TControl& control, UINT message, TPoint point, WPARAM buttons = 0);
void ClickControl(TControl& control);
// Through the message loop, to the control as if it had the focus.
void PressKey(TWinControl& control, int key, TShiftState shift = {});

// What the control's window paints.
TBitmap PictureOf(TWinControl& control);
TColor ColorAt(const TBitmap& picture, int x, int y);

template <class T>
T& ControlNamed(TWinControl& parent, std::string_view name)
{
    auto* control = dynamic_cast<T*>(parent.FindControl(name));
    REQUIRE_MESSAGE(control, name);
    return *control;
}

namespace doctest {
// clang-format off
template <> struct StringMaker<TPoint> { static String convert(TPoint p) { return Format("({}, {})", p.X, p.Y).c_str(); } };
template <> struct StringMaker<TSize> { static String convert(TSize s) { return Format("{}x{}", s.Width, s.Height).c_str(); } };
template <> struct StringMaker<TRect> {
    static String convert(const TRect& r) { return Format("({}, {}, {}, {})", r.Left, r.Top, r.Right, r.Bottom).c_str(); }
};
// clang-format on
} // namespace doctest
