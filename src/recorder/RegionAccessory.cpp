#include "recorder/RegionAccessory.h"

#include "capture/CaptureWindowFinder.h"
#include "platform/Screen.h"

TRegionAccessory::TRegionAccessory(const wchar_t* className, TForm* owner, bool stayOnTop)
    : TForm({.StayOnTop = stayOnTop, .AutoScale = false, .Owner = owner, .ClassName = className})
{
    MarkAsFrameWindow(*this);
    ExcludeFromCapture();
}

LRESULT TRegionAccessory::WndProc(const TMessage& message)
{
    // A modal selector disables the other windows, and a disabled window swallows clicks without being hit-tested.
    if (message.Id == WM_ENABLE && !message.WParam && ClickThrough)
        EnableWindow(Handle(), TRUE);
    return message.Id == WM_NCHITTEST && ClickThrough ? HTTRANSPARENT : TForm::WndProc(message);
}
