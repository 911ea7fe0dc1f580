/*
 * Builds the screenshot and recording pages from a config and later writes their controls back
 * into one. The constructors fill the controls and keep pointers to those that Gather reads. Hot
 * key combos go to the shared THotkeyCombos instead, so Gather leaves the hot key fields alone.
 * Neither page stores anything itself; the caller of Gather does.
 */
#include "settingswindow/ToolPages.h"

#include "platform/Text.h"
#include "settings/AppPaths.h"

using TConfig = TDesktopToolsConfig;
using enum THotkeyCombos::TPlace;

TScreenshotPage::TScreenshotPage(TWinControl& parent, const TConfig& config, THotkeyCombos& hotkeys)
    : TCardPage(parent, TScrolling::No)
{
    auto& basics = AddSection("基本设置", 157);
    AddPageLabel(basics, "快捷键", RowLeft, 35);
    AddPageNote(basics, "全局快捷键", RowLeft, 60);
    hotkeys.AddCombo(basics, {409, 42}, &TConfig::ScreenshotHotkey, ToolPage);
    m_folderEdit = &AddFolderRow(basics, 92, config.ScreenshotDirectory, 492, Box(513, 115, 46, V16::InputHeight));
    m_folderEdit->SetName("ScreenshotFolderEdit");

    m_saveHistoryCheck =
        &AddOptionRow(AddSection("截图选项", 77), 41, "自动保存截图到列表", config.ScreenshotSaveHistory);
    m_saveHistoryCheck->SetName("SaveHistoryCheck");
    AddComponentSection("识字组件", IsOcrComponentReady() ? "已就绪" : "未安装", "OCR");
}

// Overwrites just these two fields, so the config passed in must already hold the values of the
// other pages.
void TScreenshotPage::Gather(TConfig& config) const
{
    // Spaces around a typed or pasted path are dropped before it reaches validation.
    config.ScreenshotDirectory = Trim(m_folderEdit->Text());
    config.ScreenshotSaveHistory = m_saveHistoryCheck->Checked();
}

TRecordingPage::TRecordingPage(TWinControl& parent, const TConfig& config, THotkeyCombos& hotkeys)
    : TCardPage(parent, TScrolling::Yes)
{
    auto& basics = AddSection("基本设置", 246);
    hotkeys.AddCombo(basics, AddRow(basics, 0, "开始录屏快捷键"), &TConfig::RecordingHotkey, ToolPage);
    hotkeys.AddCombo(basics, AddRow(basics, 1, "结束录屏快捷键"), &TConfig::RecordingStopHotkey, ToolPage);
    hotkeys.AddCombo(basics, AddRow(basics, 2, "暂停 / 继续快捷键"), &TConfig::RecordingPauseHotkey, ToolPage);
    m_folderEdit = &AddFolderRow(basics, 181, config.RecordingDirectory, 467, Box(489, 204, 54, V16::InputHeight));
    m_folderEdit->SetName("RecordingFolderEdit");

    auto& options = AddSection("录制选项", 123);
    AddPageLabel(options, "录制帧率", RowLeft, 49);
    // Starts 90 before the card's right edge and is 79 wide, which leaves a margin of 11.
    m_fpsCombo = &AddPageCombo(options, "15|24|25|30|60", CardWidth() - 90, 41, 79);
    m_fpsCombo->SetName("RecordingFpsCombo");
    // The stored rate need not be one of the five listed, so a plain selection would not do.
    m_fpsCombo->SelectOrAdd(std::to_string(config.RecordingFPS));
    AddDivider(options, 72, CardWidth());
    m_cursorCheck = &AddOptionRow(options, 88, "录制鼠标光标", config.RecordingCursor);
    m_cursorCheck->SetName("RecordingCursorCheck");
    AddComponentSection("录屏组件", "Windows 系统组件", "Recording");
}

void TRecordingPage::Gather(TConfig& config) const
{
    config.RecordingDirectory = Trim(m_folderEdit->Text());
    // Text that is not a number keeps the rate already in config: with 30 there, "abc" leaves 30.
    config.RecordingFPS = ParseInt(m_fpsCombo->Text()).value_or(config.RecordingFPS);
    config.RecordingCursor = m_cursorCheck->Checked();
}
