// The frame that marks the rectangle to record or to stream: a hollow border with a toolbar, a grip, menus and a
// drawing overlay. It neither records nor streams; it reports what the user asks for, and is told what is running.
#pragma once

#include "forms/Menu.h"
#include "forms/Timer.h"
#include "recorder/FrameActions.h"
#include "recorder/FrameGeometry.h"
#include "recorder/FrameMenus.h"
#include "recorder/RegionAccessory.h"

#include <chrono>

class TFrameToolbar;
class TRecordingMenuWindow;
class TRecordOverlay;

enum TFrameCommand {
    fcPauseResume,
    fcStop,
    fcReselectRegion,
    fcCaptureRegion,
    fcCopyLiveUrl,
    fcOpenOutputFolder,
    fcOpenFileList,
    fcCopyRegionImage,
    fcHideWorkspace,
};

struct TRunStatus {
    std::string Text; // A recording frame's stop button shows what follows its last blank.
    bool Paused = false;
    bool PauseEnabled = true;
    bool StopEnabled = true;
};

class TRegionPicker : public TRegionAccessory {
public:
    // Hidden until ResetToIdle, ShowNoActivate or SetRunning.
    TRegionPicker(const TRect& region, TFrameKind kind);
    ~TRegionPicker() override;

    // In screen pixels; the border lies outside it.
    const TRect& Region() const { return m_settings.Region; }
    // Keeps the region on the screen and above the minimum size. While it runs, a recording frame can only be moved
    // and a live frame not even that.
    void SetRegion(const TRect& rect);

    bool Running() const { return m_state == TState::Running; }
    // Counts down, then fires OnStartRequest. While running, it pauses a recording or stops a stream.
    void StartWithDelay();
    // The two answers to OnStartRequest; both show the frame. SetRunning may be repeated with a new status.
    void SetRunning(const TRunStatus& status);
    void ResetToIdle();
    void SetLiveUrl(std::string_view url);

    // With the toolbar and the grip.
    void ShowNoActivate();
    // Above every other window, until the screenshot mode ends.
    void BringToTop();
    // The frame ignores the mouse and the keys while a screenshot is being taken.
    void SetScreenshotMode(bool on);
    void CloseMenu();
    // Hides all its windows.
    void CloseFrame();

    // Runs an action as its menu item would.
    void RunFrameCommand(TFrameAction action);

    std::function<void(TFrameCommand)> OnFrameCommand;
    std::function<void(const TRect& region)> OnStartRequest;
    std::function<void(const TRect& region)> OnRegionChanged; // A running recording frame was moved.
    TNotifyEvent OnCloseRequest;                              // Without a handler the frame hides itself.

private:
    enum class TState { Idle, CountingDown, Starting, Running };

    struct TDrag {
        TDragZone Zone;
        TRect StartRegion;
        TPoint StartCursor;
    };

    bool IsLive() const { return m_kind == TFrameKind::Live; }
    bool RegionLocked() const { return m_state == TState::Starting || Running(); }
    std::array<TRegionAccessory*, 3> Windows();

    // RegionPicker.cpp: the windows and their places.
    LRESULT WndProc(const TMessage& message) override;
    void ShapeBorder(const TRect& screen);
    void LayoutToolbar();
    void ApplyToolbarOpacity();
    void ApplyTopmost();
    void SaveSettings() noexcept;
    void MakeDragHandle(TControl& handle, std::optional<TDragZone> zone);
    void BeginDrag(TDragZone zone, TPoint cursor);
    void ContinueDrag();
    void EndDrag();

    // RegionPickerStates.cpp: from idle to running and back.
    void ActivateToolbar();
    void SetState(TState state);
    void ShowState();
    std::string StartCaption() const;
    TColor BorderColor() const;
    void CountdownTick();
    void StartNow();
    void StopCountdown();
    void RequestClose();
    void FireFrameCommand(TFrameCommand command);

    // RegionPickerCommands.cpp: menus, keys and actions.
    void ShowMenu(TFrameMenu menu, TPoint at);
    void ShowToolbarMenu(TFrameMenu menu, TPoint at);
    void FrameKeyDown(TKeyEvent& event);
    void Cancel();
    void FrameMenuCommand(TFrameAction action);
    void RunNumberedAction(TFrameAction action);
    void AskForSize();
    void ToggleDrawing();

    const TFrameKind m_kind;
    TFrameSettings m_settings;
    TState m_state = TState::Idle;
    TRunStatus m_status;
    std::string m_liveUrl;
    int m_frameDpi = DesignDpi;
    bool m_toolbarDimmed = false;
    bool m_screenshotMode = false;
    bool m_settingRegion = false;
    std::optional<TDrag> m_drag;
    std::chrono::milliseconds m_countdownDeadline{};
    TTimer m_countdownTimer;

    TFrameMenu m_shownMenu = TFrameMenu::Main;
    TMenuItem m_menuItems;
    std::unique_ptr<TFrameToolbar> m_toolbar;
    std::unique_ptr<TRegionAccessory> m_grip;
    std::unique_ptr<TRecordingMenuWindow> m_menuWindow;
    std::unique_ptr<TRecordOverlay> m_overlay; // Made on first use.
};
