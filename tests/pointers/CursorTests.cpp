/*
 * Tests the path from theme pictures to installed cursors: building .cur and .ani files byte by
 * byte, loading and applying themes through TCursorManager, and editing them on TCursorPage.
 * Installation is observed through recorded calls, which a case first takes and drops so that it
 * sees only its own. Damage is done to the real assets and undone by a scope guard, while the
 * generated files and stored settings are read back from the configuration folder.
 */
#include "TestSupport.h"
#include "forms/ImageFiles.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "pointers/CursorFiles.h"
#include "pointers/CursorPage.h"
#include "settings/AppPaths.h"
#include "settings/ConfigStore.h"

#include <set>

using namespace std::string_literals;

namespace {

// The size of each cursor that was installed since the last call.
std::vector<int> TakeInstalledSizes()
{
    std::vector<int> sizes;
    for (const auto& call : TakeRecordedCalls("SetSystemCursor"))
        sizes.push_back(JsonInt(call, "size"));
    return sizes;
}

std::string Asset(std::string_view name)
{
    return JoinPath(JoinPath(GetAppRootDir(), "assets\\cursors"), name);
}

// For a scope; no bytes remove the file.
auto ReplaceAsset(std::string_view name, std::string_view bytes)
{
    const auto path = Asset(name), original = ReadFileBytes(path);
    bytes.empty() ? void(TryDeleteFile(path)) : PutFile(path, bytes);
    // Copies the path and the bytes, since the guard outlives this function. The caller has to
    // keep it in a variable: a discarded guard would restore the file at once.
    return TScopeExit{[=] { PutFile(path, original); }};
}

std::string Generated(std::string_view name)
{
    return ReadFileBytes(JoinPath(FolderOf(GetConfigFilePath()), Format("cursors\\{}", name)));
}

uint32_t NumberAt(std::string_view bytes, size_t offset)
{
    uint32_t number;
    bytes.copy(reinterpret_cast<char*>(&number), sizeof number, offset);
    return number;
}

std::vector<std::string> FramesOf(const std::string& animation)
{
    std::vector<std::string> frames;
    // The frames follow 12 bytes of RIFF header, 44 of the anih chunk and 12 of the LIST header.
    size_t offset = 68;
    while (offset < animation.size()) {
        REQUIRE(animation.substr(offset, 4) == "icon");
        const size_t size = NumberAt(animation, offset + 4);
        frames.push_back(animation.substr(offset + 8, size));
        // RIFF pads a chunk of odd size with one byte that its size does not count.
        offset += 8 + size + size % 2;
    }
    CHECK(offset == animation.size());
    return frames;
}

size_t DifferentFrames(const std::string& animation)
{
    const auto frames = FramesOf(animation);
    return std::set(frames.begin(), frames.end()).size();
}

TPixel PixelOf(const std::string& cursorFile, TPoint at)
{
    // The picture follows a 6-byte file header and one directory entry of 16 bytes.
    const TBitmap image = DecodeImage(cursorFile.substr(22));
    return image.Pixels()[at.Y * image.Width() + at.X];
}

TJson Stored()
{
    return ReadConfigSectionObject("cursor");
}

} // namespace

TEST_CASE("a cursor file has its size and its rounded hotspot, and transparent pixels lend its edge no colour")
{
    TBitmap picture{80, 80};
    // Columns 0 to 40 are opaque red and the rest are transparent green. The odd count makes the
    // edge fall inside one pixel when 80 columns become 40.
    for (int i = 0; TPixel & pixel : picture.Pixels())
        pixel = i++ % 80 < 41 ? 0xFFFF0000 : 0x0000FF00;
    const auto file = BuildStaticCursor(picture, {40, {3, 4}});
    // Type 2 marks a cursor. One picture, 40 by 40 (0x28), and the hotspot 3, 4 follow; the s
    // suffix keeps the zero bytes in the string.
    CHECK(file.substr(0, 14) == "\0\0\2\0\1\0\x28\x28\0\0\3\0\4\0"s);
    CHECK(NumberAt(file, 14) == file.size() - 22);
    CHECK(NumberAt(file, 18) == 22);
    CHECK(PixelOf(file, {19, 9}) == 0xFFFF0000);
    // Averages column 40, opaque red, with column 41, transparent green: alpha is halved but the
    // colour stays pure red.
    CHECK(PixelOf(file, {20, 9}) == 0x80FF0000);
    CHECK(PixelOf(file, {21, 9}) == 0);

    // Hotspots are given on a grid of 40. At size 60 they grow by 1.5, and halves go to the even
    // number: 58.5 becomes 58 and 1.5 becomes 2.
    CHECK(NumberAt(BuildStaticCursor(picture, {60, {39, 1}}), 10) == MAKELONG(58, 2));
    CHECK(NumberAt(BuildStaticCursor(picture, {30, {39, 0}}), 10) == MAKELONG(29, 0));
}

TEST_CASE("an animation turns its symbol clockwise over its base in twelve frames")
{
    constexpr TPixel Blue = 0xFF0000FF, Mixed = 0xFF80007F;
    TBitmap base{44, 44}, symbol{44, 44};
    std::ranges::fill(base.Pixels(), Blue);
    symbol.Pixels()[2 * 44 + 22] = 0x80FF0000;
    const auto file = BuildAnimatedCursor(base, symbol, base.Size(), {44, {}});

    CHECK(file.substr(0, 4) + file.substr(8, 8) + file.substr(56, 4) + file.substr(64, 4) == "RIFFACONanihLISTfram");
    CHECK(NumberAt(file, 4) == file.size() - 8);
    CHECK(NumberAt(file, 60) == file.size() - 64);
    // Reads on from offset 16: the chunk size, then the header's own size, 12 frames, 12 steps,
    // four unused zeros, 5 sixtieths of a second for each frame, and the flag for icon data. One
    // turn thus takes a second.
    for (size_t offset = 12; const uint32_t number : {36, 36, 12, 12, 0, 0, 0, 0, 5, 1})
        CHECK(NumberAt(file, offset += 4) == number);
    const auto frames = FramesOf(file);
    REQUIRE(frames.size() == 12);
    CHECK(PixelOf(frames[0], {22, 2}) == Mixed);
    CHECK(PixelOf(frames[3], {22, 2}) == Blue);
    // Three of twelve frames are a quarter turn, which carries the dot from the top at 22, 2 to
    // the right side at 41, 22.
    CHECK(PixelOf(frames[3], {41, 22}) == Mixed);
}

TEST_CASE("every shipped theme loads, with 17 different pictures whose hotspots lie on them")
{
    TCursorManager manager;
    for (const auto category : {TCursorCategory::Pets, TCursorCategory::Sweet, TCursorCategory::Pixel})
        CHECK(std::ranges::count_if(manager.Themes(), [=](auto& theme) { return theme.IsIn(category); }) >= 2);
    for (int index = 0; const auto& theme : manager.Themes()) {
        CAPTURE(theme.Name);
        manager.SelectTheme(index++);
        manager.Apply();
        std::set<std::string> pictures;
        for (int role = 0; role < RoleCount; ++role) {
            CAPTURE(role);
            const bool animated = CursorRoles[role].Animated;
            const auto file = Generated(Format("{}.{}", role, animated ? "ani" : "cur"));
            const auto first = animated ? FramesOf(file).at(0) : file;
            CHECK((!animated || DifferentFrames(file) == 12));
            CHECK((PixelOf(first, theme.Hotspots[role]) >> 24) > 128);
            // Leaves out the header, so two roles that share a picture but differ in hotspot still
            // count as the same.
            pictures.insert(first.substr(22));
        }
        CHECK(pictures.size() == RoleCount);
    }
}

TEST_CASE("stored settings are clamped, and the placeholders of older versions give way to the theme's hotspots")
{
    for (const int version : {1, 2}) {
        PutConfig(Format(R"({{"cursor": {{"assetVersion": {}, "selected": 99, "scale": 10, "hotx0": -5, "hoty0": 77,
                             "hotx1": 2, "hoty1": 2, "hotx2": 20, "hoty2": 5}}}})",
                         version));
        const TCursorManager manager;
        // Selection 99 is clamped to the last theme, so that theme supplies the expected hotspots.
        const auto& [choice, theme] = std::tie(manager.Choice(), manager.Themes().back());
        CHECK(choice.Selected == std::ssize(manager.Themes()) - 1);
        CHECK(choice.Scale == 75);
        CHECK(choice.Hotspots[0] == TPoint{0, 39});
        // The stored 2, 2 counts as a placeholder only in version 1; in version 2 it is the user's
        // own choice.
        CHECK(choice.Hotspots[1] == (version == 1 ? theme.Hotspots[1] : TPoint{2, 2}));
        CHECK(choice.Hotspots[2] == TPoint{20, 5});
        CHECK(choice.Hotspots[14] == theme.Hotspots[14]);
    }
}

TEST_CASE("a failure to apply leaves the system's cursors and the settings as they were")
{
    TCursorManager manager;
    TakeInstalledSizes();
    TakeRecordedCalls("ReloadCursors");
    SUBCASE("a picture is damaged")
    {
        // This is the last of the 17 roles, so the empty list below proves that every picture is
        // read before the first cursor is installed.
        const auto damaged = ReplaceAsset("0\\16.png", "not a picture");
        CHECK_THROWS_AS(manager.Apply(), EUserError);
        CHECK(TakeInstalledSizes().empty());
        CHECK(TakeRecordedCalls("ReloadCursors").empty());
    }
    SUBCASE("Windows refuses a cursor")
    {
        SetEnvironmentVariableW(L"STANDIN_REFUSED_CURSOR", L"32514");
        CHECK_THROWS_WITH(manager.Apply(), "系统不支持替换光标状态 3");
        // The variable belongs to the whole process and would make later cases fail too.
        SetEnvironmentVariableW(L"STANDIN_REFUSED_CURSOR", nullptr);
        // This means three calls of size 40, not the sizes 3 and 40. Some cursors may already be
        // replaced by then, hence the one reload.
        CHECK(TakeInstalledSizes() == std::vector(3, 40));
        CHECK(TakeRecordedCalls("ReloadCursors").size() == 1);
    }
    CHECK_FALSE(manager.Enabled());
    CHECK_FALSE(JsonBool(Stored(), "enabled"));
    CHECK_FALSE(JsonBool(Stored(), "dirty"));
}

TEST_CASE("a role without a symbol stands still")
{
    const auto withoutSymbol = ReplaceAsset("0\\02-symbol.png", "");
    TCursorManager{}.Apply();
    CHECK(FramesOf(Generated("2.ani")).size() == 12);
    CHECK(DifferentFrames(Generated("2.ani")) == 1);
}

TEST_CASE("a damaged theme file leaves the system's cursors alone and names itself, whether themes are on or off")
{
    const auto manifest = "光标主题清单 " + Asset("manifest.json");
    const std::vector<std::tuple<std::string, std::string, std::string>> damages{
        {"manifest.json", "", manifest + " 无法读取："},
        {"manifest.json", "[", manifest + " 格式无效"},
        {"manifest.json", "{}", manifest + " 格式无效"},
        {"manifest.json", R"([{"roles": [{"hotspot": [1, 2]}]}])", manifest + " 格式无效"},
        {"0\\16.png", "not a picture", "光标图片 " + Asset("0\\16.png") + " 无法读取："},
    };
    for (const bool enabled : {false, true}) {
        for (const auto& [file, bytes, problem] : damages) {
            CAPTURE(enabled);
            CAPTURE(file);
            CAPTURE(bytes);
            PutConfig(Format(R"({{"cursor": {{"enabled": {}}}}})", enabled));
            const auto damaged = ReplaceAsset(file, bytes);
            TakeInstalledSizes();
            const TCursorManager manager;
            const bool manifestIsSound = file != "manifest.json";
            // A position of 0 means that the message begins with the expected text. With themes
            // off, the constructor does not notice the damaged picture; a damaged manifest is
            // reported either way.
            CHECK(manager.Problem().find(problem) == (manifestIsSound && !enabled ? std::string::npos : 0));
            CHECK(manager.Themes().empty() != manifestIsSound);
            CHECK(TakeInstalledSizes().empty());
            CHECK(JsonBool(Stored(), "enabled") == enabled);
        }
    }
}

TEST_CASE("without themes the system's cursors are left alone and the page still works")
{
    const auto empty = ReplaceAsset("manifest.json", "[]");
    PutConfig(R"({"cursor": {"enabled": true, "selected": 3}})");
    TakeInstalledSizes();
    TCursorManager manager;
    TForm form;
    auto& page = form.Add<TCursorPage>(Box({}, TNativePage::DesignSize), manager);
    // Choosing a role and painting must both cope with an empty theme list, although the stored
    // selection is 3.
    ClickControl(ControlNamed<TControl>(page, "CursorRole3"));
    PictureOf(page);
    CHECK_THROWS_WITH(page.SaveSettings(), "没有可用的光标主题");
    CHECK(TakeInstalledSizes().empty());
}

TEST_CASE("the page filters by category, and reverts to what it last saved")
{
    TCursorManager manager;
    TForm form;
    auto& page = form.Add<TCursorPage>(Box({}, TNativePage::DesignSize), manager);
    // Held by reference, so it shows the tiles left after the category changes.
    const auto& tiles = ControlNamed<TWinControl>(page, "CursorThemes").Controls();
    auto& enable = ControlNamed<TCheckBox>(page, "CursorEnabled");
    auto& hotspotX = ControlNamed<TSpinEdit>(page, "CursorHotspotX");
    CHECK(tiles.size() == manager.Themes().size());
    ControlNamed<TV16Segments>(page, "CursorCategories").SetSelected(2);
    REQUIRE(tiles.size() == 3);

    ClickControl(*tiles[0]);
    CHECK(manager.Themes()[manager.Choice().Selected].Id == 10);
    ClickControl(ControlNamed<TControl>(page, "CursorRole5"));
    PressKey(hotspotX, VK_UP);
    ClickControl(*tiles[0]); // The same theme again keeps the edit.
    page.SaveSettings();
    CHECK(JsonInt(Stored(), "hotx5") == 21);
    const TJson saved = Stored();

    TakeInstalledSizes();
    ClickControl(*tiles[1]);
    // Picking another theme drops the edited 21 in favour of that theme's own hotspot.
    CHECK(hotspotX.Value() == 20);
    PressKey(ControlNamed<TSpinEdit>(page, "CursorSize"), VK_UP);
    enable.SetChecked(false);
    page.RevertChanges();
    CHECK(TakeInstalledSizes().empty());
    CHECK(hotspotX.Value() == 21);
    // Saving again shows that the theme, size and check box went back as well, not just the
    // hotspot on display.
    page.SaveSettings();
    CHECK(Stored() == saved);
}
