/*
 * Takes pictures of the screen and passes them to a file, the clipboard, text recognition or an
 * edit window. TakeScreenshot lets the user select, while CaptureRegion and CopyRegionImage start
 * from a given rectangle. The windows call back into HandleCaptureAction and SaveCapture, which
 * report a failure to the user and return false instead of throwing. Files are written in
 * StoreScreenshot, which then tells the listeners.
 */
#include "shell/ScreenshotTool.h"

#include "capture/PinForm.h"
#include "forms/Clipboard.h"
#include "forms/Dialogs.h"
#include "forms/ImageFiles.h"
#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "platform/Screen.h"

namespace {

const std::string FileNamePrefix = "截图-";
const std::string FileExtension = ".png";

} // namespace

void TScreenshotTool::TakeScreenshot()
{
    if (m_context.Busy || m_context.Closing || IsPinFormEditing())
        return;
    // Held while the selector is open, so a second call in that time returns at once, as do the
    // other tools that check the flag.
    const TScopedFlag busy{m_context.Busy};
    try {
        Fire(OnBeforeCapture);
        SelectAndEdit();
    } catch (const std::exception& error) {
        m_context.Notify(std::string{"截屏失败："} + error.what());
    }
    // Outside the try, so that it follows OnBeforeCapture even when the capture has failed.
    Fire(OnAfterCapture);
}

void TScreenshotTool::CaptureRegion(const TRect& region)
{
    TBitmap bitmap = CaptureScreenRect(region);
    // Must come before the bitmap is moved away. The result is ignored: a failed history copy does
    // not keep the picture from the editor.
    SaveCapture(srPin, bitmap);
    // The callback holds a bare this, so the tool must outlive the window.
    ShowPinEditFromBitmap(std::move(bitmap), region.TopLeft(),
                          std::bind_front(&TScreenshotTool::HandleCaptureAction, this));
}

void TScreenshotTool::CopyRegionImage(const TRect& region)
{
    // A failed capture throws to the caller, because it happens before the handler's own try.
    HandleCaptureAction(srCopy, CaptureScreenRect(region));
}

void TScreenshotTool::SelectAndEdit()
{
    TScreenSelector selector{smScreenshot};
    Fire(OnSelectorCreated, selector);
    // Posted, because the selector brings itself to the front after it has shown.
    selector.OnShow = [this] { Application().Post(OnSelectorShown); };
    if (selector.Execute() == srEditInPlace)
        ShowPinFromSelector(selector, std::bind_front(&TScreenshotTool::HandleCaptureAction, this),
                            std::bind_front(&TScreenshotTool::SaveCapture, this));
}

// Any code other than srSave and srCopy goes to text recognition.
bool TScreenshotTool::HandleCaptureAction(TSelectorResult code, const TBitmap& bitmap)
{
    if (code == srSave)
        return SaveCapture(code, bitmap);
    try {
        if (code == srCopy)
            SetClipboardBitmap(bitmap);
        else
            Fire(OnRecognizeText, bitmap);
        return true;
    } catch (const std::exception& error) {
        m_context.Notify(error.what());
        return false;
    }
}

// Only srSave asks for a path; other codes write a history copy if the setting is on. True can
// therefore mean that nothing had to be written, and false also that the user cancelled the
// dialog, which brings no message.
bool TScreenshotTool::SaveCapture(TSelectorResult code, const TBitmap& bitmap)
{
    try {
        if (code == srSave) {
            const auto path = AskScreenshotPath();
            if (!path)
                return false;
            StoreScreenshot(bitmap, *path);
        } else if (m_context.Config.ScreenshotSaveHistory) {
            StoreScreenshot(bitmap, JoinPath(PrepareFolder(), NewMediaFileName(FileNamePrefix, FileExtension)));
        }
        return true;
    } catch (const std::exception& error) {
        m_context.Notify(std::string{"截图已保留，但保存失败："} + error.what());
        return false;
    }
}

const std::string& TScreenshotTool::PrepareFolder() const
{
    // Done at each use, so a folder deleted in the meantime is made again. Both callers run inside
    // SaveCapture's try, which reports an error from here.
    ForceFolders(m_context.Config.ScreenshotDirectory);
    return m_context.Config.ScreenshotDirectory;
}

std::optional<std::string> TScreenshotTool::AskScreenshotPath() const
{
    return AskSavePath({.Title = "保存截图",
                        .Folder = PrepareFolder(),
                        .FileName = FileNamePrefix + FileTimeStamp(NowLocal()) + FileExtension,
                        .TypeName = "PNG 图片",
                        .Extension = "png"});
}

void TScreenshotTool::StoreScreenshot(const TBitmap& bitmap, const std::string& path)
{
    SaveBitmapAsPng(bitmap, path);
    // Not reached when writing throws, so listeners hear only of files that were written.
    Fire(OnScreenshotStored, path, bitmap.Size());
}
