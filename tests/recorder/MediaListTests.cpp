/*
 * Drives the list of screenshots and recordings through window messages, as a user would, and
 * reads the outcome back from its controls. TListWindow builds a form over two temporary folders
 * for each run of a test, with TConfirmingList answering the delete question. Rows() turns the
 * rows and the selection into one string, which the window tests compare. Two further tests call
 * the column and cell functions without a window.
 */
#include "MediaFixtures.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "recorder/RecordingListForm.h"
#include "settings/ToolSettings.h"

namespace {

struct TConfirmingList : TRecordingListForm {
    using TRecordingListForm::TRecordingListForm;

    // Answers in place of a prompt, so that no test waits for a user.
    bool ConfirmDelete(const std::string& path) override
    {
        // Appended rather than assigned: an empty string proves that nothing was asked, and a
        // second question would show as "b.pngb.png".
        Asked += FileNameOf(path);
        return Answer;
    }

    std::string Asked;
    bool Answer = true;
};

// It starts on the screenshots c.png, b.png and a.png, and has no recordings.
struct TListWindow {
    // Declared before the form so that the folders outlive it, as members are destroyed in reverse
    // order.
    TTemporaryFolder Pictures, Videos;
    TForm Form;
    TConfirmingList& List = Form.Add<TConfirmingList>(Box(0, 40, 580, 413), Form.Add<TPanel>(Box(0, 0, 182, 32)),
                                                      Form.Add<TPanel>(Box(0, 460, 593, 49)));
    // Found by name among the controls that exist once List is built, so both lookups must stay
    // below it.
    TMediaListView& View = ControlNamed<TMediaListView>(Form, "MediaFiles");
    TControl& OpenButton = ControlNamed<TControl>(Form, "MediaOpenSelected");

    TListWindow()
    {
        // Must precede Populate, which is told only the recording folder; the screenshot folder
        // reaches the list through the saved settings.
        SaveToolsConfig({.ScreenshotDirectory = Pictures.Path(), .RecordingDirectory = Videos.Path()});
        // The times are 10 s, 20 s and 30 s, all different, so the order is certain: c.png, the
        // latest, comes first.
        for (int age = 0; const auto* name : {"a.png", "b.png", "c.png"})
            PutDatedFile(Pictures / name, ++age * 10s);
        Form.SetClientSize({600, 510});
        Form.Show();
        List.Populate(Videos.Path(), "");
        // Drops the calls recorded so far, so that a test sees only its own.
        TakeRecordedCalls("ShellExecute");
    }

    // The selected one is in brackets.
    std::string Rows() const
    {
        std::vector<std::string> names;
        for (const auto& row : View.Rows())
            names.push_back(row.Path == View.SelectedPath() ? "[" + FileNameOf(row.Path) + "]" : FileNameOf(row.Path));
        return Join(names, " ");
    }

    void Search(const wchar_t* text)
    {
        auto& edit = ControlNamed<TEdit>(Form, "MediaSearch");
        // Without this the text would go in at the caret and add to the last search instead of
        // replacing it.
        edit.SelectAll();
        edit.Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    }

    // Different rows make a drag from one delete button to another; equal rows make a click.
    void PressAndRelease(int pressedRow, int releasedRow)
    {
        SendMouse(View, WM_LBUTTONDOWN, View.DeleteButtonRect(pressedRow).Center(), MK_LBUTTON);
        SendMouse(View, WM_LBUTTONUP, View.DeleteButtonRect(releasedRow).Center());
    }
};

} // namespace

TEST_CASE("columns fill the list, and the name keeps 100 pixels of a narrow one")
{
    const auto widths = [](TMediaKind kind, int width, int dpi) {
        std::vector<int> result;
        for (const auto& column : FitColumns(kind, width, dpi))
            result.push_back(column.Width);
        return result;
    };
    // The widths add up to 579, one pixel less than the list.
    CHECK(widths(TMediaKind::Video, 580, 96) == std::vector{175, 118, 59, 78, 85, 64});
    // At 144 dpi the fixed widths grow by half, so 118 becomes 177 and 85 becomes 128. Pictures
    // lack the video column that is 59 wide, and the name takes the rest of 869.
    CHECK(widths(TMediaKind::Picture, 870, 144) == std::vector{351, 177, 117, 128, 96});
    // Of 302 pixels the name keeps 100, which leaves 202 for columns that want 404. Each is halved
    // and rounded down, and the pixel lost to rounding makes the name 101.
    CHECK(widths(TMediaKind::Video, 303, 96) == std::vector{101, 59, 29, 39, 42, 32});
    CHECK(widths(TMediaKind::Picture, 0, 96) == std::vector{1, 0, 0, 0, 0});
}

TEST_CASE("cells show minutes beyond the hour, megabytes, and a dash for what is unknown")
{
    const TRecordingEntry known{{"D:\\a.mp4", 75 * 60'000 + 999, 1920, 1080}, TMediaKind::Video, {}, 1'600'000};
    // The 999 ms are dropped, not rounded up to 75:01.
    CHECK(MediaCellText(known, TMediaField::Duration) == "75:00");
    // A megabyte is 1024 × 1024 bytes here: 1,600,000 bytes are 1.53 of them, while a decimal
    // megabyte would give 1.6.
    CHECK(MediaCellText(known, TMediaField::FileSize) == "1.5 MB");
    CHECK(MediaCellText(known, TMediaField::PictureSize) == "1920 × 1080");
    CHECK(MediaCellText({}, TMediaField::Duration) == "—");
    CHECK(MediaCellText({}, TMediaField::PictureSize) == "—");
}

TEST_CASE_FIXTURE(TListWindow, "searching filters by file name and keeps the selection while it can")
{
    std::string count;
    List.OnListChanged = [&] { count = List.CountText(); };
    CHECK(Rows() == "[c.png] b.png a.png");
    // The path to select differs in case from the file on disk and must still find b.png.
    List.Populate(Videos.Path(), "", Pictures / "B.PNG");
    Search(L"PNG");
    CHECK(Rows() == "c.png [b.png] a.png");
    // The selected b.png is filtered out, so the selection moves to a row that is left.
    Search(L"A.");
    CHECK(Rows() == "[a.png]");
    CHECK(count == "1 个文件");
    CHECK(OpenButton.Enabled());
    CHECK_FALSE(ControlNamed<TControl>(Form, "MediaEmptyNote").Visible());
    // Every full path contains this text but no file name can, so a match would mean that folders
    // are searched too.
    Search(L":\\");
    CHECK(count == "0 个文件");
    CHECK_FALSE(OpenButton.Enabled());
    CHECK(ControlNamed<TControl>(Form, "MediaEmptyNote").Visible());
}

TEST_CASE_FIXTURE(TListWindow, "the file being recorded appears once it is saved, and copied files get measured")
{
    PutDatedFile(Videos / "old.mp4", 0s);
    PutFile(Videos / "new.mp4", "x");
    List.SelectTab(TMediaKind::Video);
    // The second argument names the file still being recorded, which is held back although it is
    // already on disk.
    List.Populate(Videos.Path(), Videos / "new.mp4");
    CHECK(Rows() == "[old.mp4]");
    CHECK(OpenButton.Text() == "播放录像");
    TRecordingLibrary{}.AddOrUpdate(Videos / "new.mp4", 4200, 101, 75);
    List.Populate(Videos.Path(), "");
    REQUIRE(Rows() == "new.mp4 [old.mp4]");
    CHECK(View.Rows()[0].DurationMs == 4200);

    PutVideo(Videos / "copied.mp4");
    PutPicture(Pictures / "copied.png", {31, 17});
    ClickControl(ControlNamed<TControl>(Form, "MediaRefresh"));
    // Required, because the next check takes row 0 to be copied.mp4.
    REQUIRE(Rows() == "copied.mp4 new.mp4 [old.mp4]");
    // The row appears before its duration is known, so the measured value has to be waited for.
    CHECK(WaitUntil([&] { return View.Rows()[0].DurationMs == 2500; }));
    CHECK(Rows() == "copied.mp4 new.mp4 [old.mp4]");
    // The picture is measured while the video tab is showing, and gets one entry, not two.
    CHECK(std::ranges::count(TRecordingLibrary{}.Items(), 31, &TRecordingEntry::Width) == 1);
}

TEST_CASE_FIXTURE(TListWindow, "a delete button acts only when it is released where it was pressed")
{
    // The press alone selects row 1, but nothing is deleted.
    PressAndRelease(1, 0);
    CHECK(Rows() == "c.png [b.png] a.png");
    SendMouse(View, WM_LBUTTONDOWN, View.DeleteButtonRect(1).Center(), MK_LBUTTON);
    // Still in the pressed row, but at its left edge, off the button.
    SendMouse(View, WM_LBUTTONUP, {5, View.RowRect(1).Center().Y});
    // Windows sends this instead of a second button-down; on the delete button it must not open
    // the file.
    SendMouse(View, WM_LBUTTONDBLCLK, View.DeleteButtonRect(1).Center(), MK_LBUTTON);
    CHECK(List.Asked == "");
    CHECK(TakeRecordedCalls("ShellExecute").empty());

    PressAndRelease(1, 1);
    CHECK(List.Asked == "b.png");
    // The selection passes to the row that moves up into the gap.
    CHECK(Rows() == "c.png [a.png]");
    CHECK(FileExists("C:\\RecycleBin\\b.png"));
    // The deleted file leaves the saved index as well as the view.
    CHECK(TRecordingLibrary{}.Items().size() == 2);
}

TEST_CASE_FIXTURE(TListWindow, "the Delete key")
{
    View.SetSelectedRow(2);
    SUBCASE("on the last row selects the one above")
    {
        PressKey(View, VK_DELETE);
        CHECK(Rows() == "c.png [b.png]");
        // The only branch that removes a row, so it must not reach the shared check at the end.
        return;
    }
    SUBCASE("does nothing with a modifier, or when the user declines")
    {
        PressKey(View, VK_DELETE, {.Shift = true});
        List.Answer = false;
        PressKey(View, VK_DELETE);
        // One name only: the press with Shift did not even ask.
        CHECK(List.Asked == "a.png");
        CHECK(FileExists(Pictures / "a.png"));
    }
    SUBCASE("and Enter do nothing for a file that has gone")
    {
        // Deleted behind the list's back, so its row is still there when the keys arrive.
        TryDeleteFile(Pictures / "a.png");
        PressKey(View, VK_DELETE);
        PressKey(View, VK_RETURN);
        CHECK(List.Asked == "");
    }
    SUBCASE("reports a file that cannot be recycled")
    {
        // The handle does not share deletion, so Windows refuses to move the file while it is
        // open.
        const auto inUse = OpenFileHandle(Pictures / "a.png", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        PressKey(View, VK_DELETE);
        CHECK(TakeReportedExceptions().at(0).starts_with("无法移入回收站："));
    }
    SUBCASE("reports an index that cannot be saved")
    {
        const auto blocked = BlockConfigWrites();
        PressKey(View, VK_DELETE);
        CHECK(TakeReportedExceptions().at(0).starts_with("文件已移入回收站，但列表记录更新失败："));
        // The file has already gone to the recycle bin, so there is nothing to open although the
        // row stays.
        CHECK_FALSE(OpenButton.Enabled());
    }
    CHECK(Rows() == "c.png b.png [a.png]");
}
