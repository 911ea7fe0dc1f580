/*
 * Covers two kinds of keys: global hot keys, kept as text in the tools settings, and action
 * shortcuts, where a named option stands for one or more chords. The tests parse and format texts,
 * load settings with bad or absent values, and compare the messages that validation returns.
 * Action shortcuts are tried both on objects built straight from JSON and through the shared
 * functions used by the tool windows, which have to follow each save and also a change of the
 * settings path.
 */
#include "TestSupport.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "settings/ActionShortcuts.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"
#include "settings/Hotkeys.h"
#include "settings/ToolSettings.h"

#include <set>

namespace {

// Builds the shortcuts from the given text alone, so these tests do not depend on the settings
// file. The text has to be valid JSON.
TActionShortcuts Shortcuts(std::string_view json)
{
    return TActionShortcuts{ParseJson(json).value()};
}

} // namespace

TEST_CASE("hot keys that cannot be registered do not parse")
{
    // Covers repeated modifiers, two keys at once, a missing key, empty parts and keys that are
    // not accepted. Windows reserves F12 for debuggers, and its function keys end at F24.
    for (const auto* text :
         {"", "Ctrl+Ctrl+A", "Ctrl+A+B", "F12", "F25", "Ctrl+", "Ctrl++A", "Ctrl", "Enter", "Alt+-"}) {
        CAPTURE(text);
        CHECK_FALSE(ParseHotkey(text));
    }
    // Case, spaces, aliases and order are brought to one form, placed after a tab as menus expect
    // it. A text that does not parse leaves the caption alone, without a tab.
    CHECK(FormatHotkey("截屏", " win + prtsc+control ") == "截屏\tCtrl+Win+PrintScreen");
    CHECK(FormatHotkey("截屏", "F12") == "截屏");
}

TEST_CASE("every hot-key choice is different and usable")
{
    const auto& choices = HotkeyChoices();
    CHECK(std::set(choices.begin(), choices.end()).size() == 257);
    CHECK(HotkeyFromDisplayText(choices[0]).empty());
    // Starts at the second choice because the first means no hot key, and an empty text does not
    // parse.
    CHECK(std::all_of(choices.begin() + 1, choices.end(), ParseHotkey));
}

TEST_CASE("stop keys follow their start keys, and the pause key gives way")
{
    PutConfig(
        R"({"tools": {"Recording": {"Hotkey": "ctrl + f2", "FPS": 61, "Directory": "clips"}, "Live": {"Hotkey": {}}}})");
    // The file names no stop key, so stopping takes the text of the start key. An object in place
    // of the live hot key counts as absent and leaves F3, and the rate of 61 is replaced by 30.
    const auto config = LoadToolsConfig();
    CHECK(config.RecordingStopHotkey == "ctrl + f2");
    CHECK(config.RecordingPauseHotkey.empty());
    CHECK(config.LiveStopHotkey == "F3");
    CHECK(config.RecordingFPS == 30);
    CHECK(config.RecordingDirectory == JoinPath(ProgramFolder(), "clips"));
    // A start key shared with its own stop key is no conflict, and neither is an empty pause key.
    CHECK_FALSE(ValidateToolsConfig(config));

    // The values are given by position, so they must stay in the order of the members. One folder
    // lies outside the program's folder and one inside, so both ways of storing a path are
    // exercised.
    const TDesktopToolsConfig changed{"F5", "F6", "F7", "", "F8", "F9",  "D:\\a", config.RecordingDirectory,
                                      1,    2,    3000, 40, 5,    false, false};
    SaveToolsConfig(changed);
    CHECK(LoadToolsConfig() == changed);
}

TEST_CASE("invalid tools settings give their first fault")
{
    const std::pair<void (*)(TDesktopToolsConfig&), const char*> cases[] = {
        {[](auto& config) { config.LiveStopHotkey = "F12"; }, "快捷键请填写"},
        {[](auto& config) { config.RecordingPauseHotkey = "f1"; }, "快捷键冲突：截屏 与 暂停 / 继续录屏。"},
        {[](auto& config) { config.LiveStopHotkey = "F2"; }, "快捷键冲突：开始录屏 与 停止直播。"},
        {[](auto& config) { config.RecordingDirectory = " "; }, "请选择截图和录屏保存目录。"},
        {[](auto& config) { config.LiveFPS = 31; }, "请检查帧率设置。"},
        {[](auto& config) { config.LivePort = 1023; }, "直播端口"},
        {[](auto& config) { config.LiveQuality = 96; }, "直播画质"},
        {[](auto& config) { config.LiveMaxViewers = 0; }, "观看人数上限"},
    };
    // Loads the settings anew for each case, so one fault cannot hide behind another. Without a
    // fault the empty text does not begin with the message, and the check fails.
    for (const auto& [spoil, message] : cases) {
        auto config = LoadToolsConfig();
        spoil(config);
        CAPTURE(std::string{message});
        CHECK(ValidateToolsConfig(config).value_or("").starts_with(message));
    }
}

TEST_CASE("an option stands for its chords, in order")
{
    const auto shortcuts =
        Shortcuts(R"({"framePreset": "alt+digits", "frameMove": "Ctrl+WASD", "copy": "F1", "undo": "None"})");
    // The result is the position within the option's chords, counted from 0: the digits begin at
    // 1, so 5 is at 4. No match gives -1.
    CHECK(shortcuts.FindChord(eaFramePreset, {'5', {.Alt = true}}) == 4);
    CHECK(shortcuts.DisplayText(eaFramePreset) == "Alt+1 … 9");
    // W is third and not first, because the chords follow the directions and not the letters of
    // the name; Down comes fourth in the next check.
    CHECK(shortcuts.FindChord(eaFrameMove, {'W', {.Ctrl = true}}) == 2);
    CHECK(shortcuts.FindChord(eaFrameResize, {VK_DOWN, {.Shift = true}}) == 3);
    CHECK(shortcuts.FindChord(eaFrameReselect, {'F', {.Ctrl = true}}) == 1);
    // "F1" is not an option for copying, so the usual Ctrl+C still applies. The next line shows
    // that an extra modifier prevents a match.
    CHECK(shortcuts.FindChord(eaCopy, {'C', {.Ctrl = true}}) == 0);
    CHECK(shortcuts.FindChord(eaCopy, {'C', {.Ctrl = true, .Win = true}}) == -1);
    CHECK(shortcuts.Chords(eaUndo).empty());

    // A misspelt key in the table would leave an option without one.
    auto each = Shortcuts("{}");
    for (int number = 0; number < EditorActionCount; ++number) {
        const auto action = TEditorAction(number);
        for (const auto& option : ActionOptions(action)) {
            each.SetOption(action, option);
            CAPTURE(option);
            // A key of 0 would come from a name that was not understood. The colour format is left
            // out because it can be triggered by a held modifier, which has no key of its own.
            if (action != eaColorFormat)
                CHECK(std::ranges::count(each.Chords(action), 0, &TShortCut::Key) == 0);
        }
        each.ResetDefaults();
    }
}

TEST_CASE("shortcuts conflict only within one window")
{
    const std::pair<const char*, const char*> cases[] = {
        {"{}", ""},
        {R"({"confirm": "Ctrl+Enter"})", ""},
        {R"({"copy": "Alt+C", "inspectorHold": "None"})", ""},
        {R"({"copy": "Alt+C"})", "复制图像与放大镜：复制颜色的快捷键冲突。"},
        {R"({"undo": "Ctrl+Shift+Z", "redo": "Ctrl+Shift+Z"})", "撤销与重做的快捷键冲突。"},
        {R"({"inspectorHold": "Alt+Shift"})", "颜色格式的触发键已经包含在放大镜按住键中，请选择另一个触发键。"},
    };
    for (const auto& [json, message] : cases)
        CHECK(Shortcuts(json).Validate().value_or("") == message);
    // The empty entry is skipped, and the extra Win keeps the second apart from Ctrl+C. The
    // message quotes the hot key as it was written, not in its tidy form.
    const std::string hotkeys[] = {"", "Win+Ctrl+C", "Alt+Shift+PrintScreen", "ctrl+alt+d"};
    CHECK(Shortcuts("{}").ValidateWithHotkeys(hotkeys) == "录像框：绘图与全局快捷键 ctrl+alt+d 冲突。");
}

TEST_CASE("saved shortcuts reach the tool windows, and foreign members survive")
{
    PutConfig(R"({"actionShortcuts": {"future": 1}})");
    // Takes the place of the keyboard, so no real key has to be held.
    const auto altAndShift = [](int key) { return key == VK_MENU || key == VK_SHIFT; };
    CHECK(IsInspectorKeyDown(eaColorFormat, altAndShift));

    TActionShortcuts edited;
    CHECK_THROWS_WITH(edited.SetOption(eaCopy, "F1"), "不支持的快捷键选项：F1");
    edited.SetOption(eaCopy, "alt+c");
    // Alt+C clashes with the magnifier until its hold key changes, and Save refuses the conflict.
    CHECK_THROWS_AS(edited.Save(), EUserError);
    edited.SetOption(eaInspectorHold, "Ctrl+Alt");
    edited.Save();
    // Only the two changed options are written, in their standard spelling. The unknown member
    // stays, so settings from another program version are not lost.
    CHECK(DumpJson(ReadConfigSection("actionShortcuts")) ==
          R"({"future":1,"copy":"Alt+C","inspectorHold":"Ctrl+Alt"})");
    CHECK(MatchesActionShortcut(eaCopy, 'C', {.Alt = true}));
    CHECK_FALSE(IsInspectorKeyDown(eaColorFormat, altAndShift));
}

TEST_CASE("the tool windows' shortcuts follow the settings file when it moves")
{
    const auto marker = JoinPath(ProgramFolder(), "portable.ini");
    PutConfig(R"({"actionShortcuts": {"copy": "Alt+C"}})");
    // Makes the shared shortcuts load from the first file, so the checks at the end would notice
    // if those values were still in use.
    CHECK(MatchesActionShortcut(eaCopy, 'C', {.Alt = true}));
    TryDeleteFile(marker); // The settings are the user's now.
    const TScopeExit restore{[&] {
        // Must come before the marker is put back, while the path still leads to the user's
        // settings. In the other order this would delete the portable file and leave the user's
        // one behind.
        TryDeleteFile(GetConfigFilePath());
        PutFile(marker, "");
    }};
    PutConfig(R"({"actionShortcuts": {"copy": "Ctrl+Insert"}})");
    CHECK(MatchesActionShortcut(eaCopy, VK_INSERT, {.Ctrl = true}));
    CHECK_FALSE(MatchesActionShortcut(eaCopy, 'C', {.Alt = true}));
}
