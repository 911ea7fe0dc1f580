// The settings window's validation, saving and reverting, and its live row.
#include "settingswindow/SettingsDialog.h"

#include "settings/StartupManager.h"
#include "settingswindow/AboutPage.h"
#include "settingswindow/LivePage.h"
#include "settingswindow/ShortcutsPage.h"

using enum TSettingsEntry;

// Starts from m_toolsConfig, so a page that was never built leaves its values as they were last
// saved. The hot keys go in first, then each built page lays its own fields over the copy.
TDesktopToolsConfig TClockSettingsForm::GatherToolsConfig() const
{
    auto config = m_toolsConfig;
    m_hotkeys.Gather(config);
    for (const auto entry : {ScreenshotSettings, RecordingSettings, Live}) {
        if (const auto* page = BuiltPage<TCardPage>(entry))
            page->Gather(config);
    }
    return config;
}

// Keeps the state before looking for the page, since the live page may not be built yet and
// LiveButtonClick reads the kept state to choose between start and stop.
void TClockSettingsForm::SetLiveControlState(const TLiveControlState& state)
{
    m_liveControlState = state;
    if (auto* page = BuiltPage<TLivePage>(Live))
        page->ShowState(state);
}

void TClockSettingsForm::ShowLiveCopyResult(bool success, const std::string& message)
{
    if (success)
        SetStatus("观看地址已复制");
    else
        SetStatus("复制失败：" + message, V16::FailureText);
}

// Validation comes before the first write, so a refused value leaves both the page's settings and
// m_toolsConfig untouched. The error is shown and then thrown on, so that the caller learns that
// nothing may be taken as saved.
void TClockSettingsForm::Save()
{
    try {
        const auto config = GatherToolsConfig();
        RequireValid(config);
        if (TNativePage* page = m_builtPages[int(m_entry)]) // What is left on other pages stays unsaved.
            page->SaveSettings();
        m_toolsConfig = config;
        SaveAutoStart();
        if (OnSaved)
            Fire(OnSaved);
        else
            SaveToolsConfig(config);
        SetStatus("已保存");
    } catch (const std::exception& error) {
        SetStatus(error.what());
        throw;
    }
}

// While the About page is unbuilt, wanted equals the initial value and only an outdated start-up
// entry is written again. For example, true and still true with an outdated entry calls
// SetAutoStart(true), but false and still false does nothing.
void TClockSettingsForm::SaveAutoStart()
{
    const auto* page = BuiltPage<TAboutPage>(About);
    const bool wanted = page ? page->AutoStartChecked() : m_autoStartInitial;
    if (wanted != m_autoStartInitial || (wanted && StartupEntryOutdated())) {
        SetAutoStart(wanted);
        // Updated only after SetAutoStart has returned, so if that throws, the next Save sees the
        // difference again.
        m_autoStartInitial = wanted;
    }
}

void TClockSettingsForm::RevertPages()
{
    for (TNativePage* page : m_builtPages) {
        if (page) // A failure is shown, but must not keep the window open for ever.
            RunHandler(THandlerKind::Action, [page] { page->RevertChanges(); });
    }
}

// Gives the text of the conflict, or nothing when there is none. While the entry is Shortcuts its
// page must already be built, as the pointer is used without a test.
std::optional<std::string> TClockSettingsForm::ValidateShortcuts(const TDesktopToolsConfig& config) const
{
    std::vector<std::string> hotkeys;
    for (const THotkeyField field : HotkeyFields)
        hotkeys.push_back(config.*field);
    // The edited shortcuts count only where Save would store them.
    const auto& shortcuts =
        m_entry == Shortcuts ? BuiltPage<TShortcutsPage>(Shortcuts)->Shortcuts() : GetActionShortcuts();
    return shortcuts.ValidateWithHotkeys(hotkeys);
}

// Throws for the first problem only: the shortcuts are not looked at until the tools config itself
// has passed.
void TClockSettingsForm::RequireValid(const TDesktopToolsConfig& config) const
{
    if (const auto problem = ValidateToolsConfig(config))
        throw EUserError(*problem);
    if (const auto conflict = ValidateShortcuts(config))
        throw EUserError(*conflict);
}

// Checks only for shortcut conflicts, not the whole config, so Save can still refuse what leaves
// the button enabled here. On media, Share and About nothing is checked and the button is enabled.
void TClockSettingsForm::UpdateValidationState()
{
    const bool validates = !ShowsMedia() && m_entry != Share && m_entry != About;
    const auto conflict = validates ? ValidateShortcuts(GatherToolsConfig()) : std::nullopt;
    SetStatus(conflict.value_or(""));
    DefaultButton->SetEnabled(!conflict);
}

void TClockSettingsForm::SetStatus(const std::string& text, TColor color)
{
    m_statusLabel->SetText(text);
    m_statusLabel->SetHint(text);
    m_statusLabel->SetFontColor(color);
}

void TClockSettingsForm::LiveButtonClick()
{
    try {
        RequireLiveControl();
        // Stopping neither validates nor saves, so a bad value on the page cannot get in its way.
        if (m_liveControlState.Status == TLiveStatus::Starting || m_liveControlState.Status == TLiveStatus::Live)
            return Fire(OnLiveCommand, TLiveCommand::Stop);

        // The live page's values are saved at once; those of the other pages wait for Save.
        auto chosen = m_toolsConfig, config = LoadToolsConfig();
        // Gathers every hot key into a scratch copy, from which only the two live ones are taken.
        // The rest of config comes from the stored file, so unsaved edits elsewhere are not
        // written.
        m_hotkeys.Gather(chosen);
        config.LiveHotkey = chosen.LiveHotkey;
        config.LiveStopHotkey = chosen.LiveStopHotkey;
        BuiltPage<TLivePage>(Live)->Gather(config);
        RequireValid(config);
        // Must come before the Start command, whose handler loads the config from storage again.
        SaveToolsConfig(config);
        Fire(OnLiveCommand, TLiveCommand::Start);
    } catch (const std::exception& error) {
        SetStatus(error.what());
        // A failed state is neither Starting nor Live, so the next click tries to start again.
        SetLiveControlState({.Status = TLiveStatus::Failed, .Text = error.what()});
    }
}

void TClockSettingsForm::LiveCopyClick()
{
    try {
        RequireLiveControl();
        Fire(OnLiveCommand, TLiveCommand::CopyUrl);
    } catch (const std::exception& error) {
        ShowLiveCopyResult(false, error.what());
    }
}

// Called before anything else in both click handlers, so without a handler for OnLiveCommand the
// user gets an error and nothing is saved.
void TClockSettingsForm::RequireLiveControl() const
{
    if (!OnLiveCommand)
        throw EUserError("直播控制尚未连接");
}
