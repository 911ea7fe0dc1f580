#include "TestSupport.h"

#include "shell/ToolHotkeys.h"

using enum TToolAction;

TEST_CASE("a key shared by start and stop toggles, and separate keys act only when they fit")
{
    TForm form;
    TToolHotkeys hotkeys{form.Handle()};
    auto config = LoadToolsConfig();
    config.LiveStopHotkey = "F4";
    REQUIRE(hotkeys.Register(config).empty());

    const struct {
        TToolAction Key;
        std::optional<TToolAction> WhenIdle, WhenActive;
    } cases[] = {
        {Screenshot, Screenshot, Screenshot},
        {StartRecording, StartRecording, StopRecording},
        {StopRecording, {}, {}},
        {PauseRecording, {}, PauseRecording},
        {StartLive, StartLive, {}},
        {StopLive, {}, StopLive},
    };
    for (const auto& [key, whenIdle, whenActive] : cases) {
        CHECK(hotkeys.ActionFor(FirstHotkeyId + int(key), false, false) == whenIdle);
        CHECK(hotkeys.ActionFor(FirstHotkeyId + int(key), true, true) == whenActive);
    }

    config.LiveHotkey = "F12";
    CHECK(hotkeys.Register(config) == ValidateToolsConfig(config));
    CHECK_FALSE(hotkeys.ActionFor(FirstHotkeyId, false, false));
}
