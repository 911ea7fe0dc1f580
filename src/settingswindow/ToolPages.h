// The screenshot and recording settings pages.
#pragma once

#include "settingswindow/CardPage.h"

// Settings for screenshots; its hot key is held by the THotkeyCombos given to the constructor, not
// by a field here.
class TScreenshotPage : public TCardPage {
public:
    TScreenshotPage(TWinControl& parent, const TDesktopToolsConfig& config, THotkeyCombos& hotkeys);
    void Gather(TDesktopToolsConfig& config) const override;

private:
    TEdit* m_folderEdit;
    TV16CheckBox* m_saveHistoryCheck;
};

// Settings for recordings, with three hot keys that are likewise gathered elsewhere.
class TRecordingPage : public TCardPage {
public:
    TRecordingPage(TWinControl& parent, const TDesktopToolsConfig& config, THotkeyCombos& hotkeys);
    void Gather(TDesktopToolsConfig& config) const override;

private:
    // Set by the constructor, so Gather can use them without a test.
    TEdit* m_folderEdit;
    TV16Combo* m_fpsCombo;
    TV16CheckBox* m_cursorCheck;
};
