#include "recorder/RegionAccessory.h"

#include "capture/CaptureWindowFinder.h"
#include "platform/Screen.h"

TRegionAccessory::TRegionAccessory(const wchar_t* className, TForm* owner, bool stayOnTop)
    : TForm({.StayOnTop = stayOnTop, .AutoScale = false, .Owner = owner, .ClassName = className})
{
    MarkAsFrameWindow(*this);
    ExcludeFromCapture(Handle());
}

LRESULT TRegionAccessory::WndProc(const TMessage& message)
{
    return message.Id == WM_NCHITTEST && ClickThrough ? HTTRANSPARENT : TForm::WndProc(message);
}
