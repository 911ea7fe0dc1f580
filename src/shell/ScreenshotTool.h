// Screenshots: from the selector to the pinned image, and what that asks for: copies, files and history copies.
#pragma once

#include "capture/ScreenSelector.h"
#include "shell/ToolContext.h"

class TScreenshotTool {
public:
    explicit TScreenshotTool(TToolContext& context) : m_context(context) {}

    // Returns once the user has chosen a rectangle, or has cancelled.
    void TakeScreenshot();
    // Opens an area of the screen in the editor.
    void CaptureRegion(const TRect& region);
    void CopyRegionImage(const TRect& region);

    // The steps of TakeScreenshot, for the region frames.
    TNotifyEvent OnBeforeCapture;
    std::function<void(TForm& selector)> OnSelectorCreated;
    TNotifyEvent OnSelectorShown;
    TNotifyEvent OnAfterCapture; // Also after a failure.

    std::function<void(const TBitmap&)> OnRecognizeText;
    // A file has been written, and belongs in the media library.
    std::function<void(const std::string& path, TSize size)> OnScreenshotStored;

private:
    void SelectAndEdit();
    // These two report their own failures, and give whether the request was carried out.
    bool HandleCaptureAction(TSelectorResult code, const TBitmap& bitmap);
    bool SaveCapture(TSelectorResult code, const TBitmap& bitmap);

    const std::string& PrepareFolder() const;
    std::optional<std::string> AskScreenshotPath() const;
    void StoreScreenshot(const TBitmap& bitmap, const std::string& path);

    TToolContext& m_context;
};
