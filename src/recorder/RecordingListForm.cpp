/*
 * Lists the media files of one kind, filtered by a search text, and opens, shows or recycles the
 * selected one. Populate sets the folder and the excluded file; Refresh then rescans the library
 * and ShowRows puts the matching entries into the list. StartProbing hands unmeasured files to
 * m_probe, and the timer polls it until the results can go into the library, which leads to
 * another Refresh. The commands of buttons, keys and menu all go through UsableSelection, which
 * looks at the disk anew.
 */
#include "recorder/RecordingListForm.h"

#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Scope.h"
#include "platform/Text.h"
#include "settings/ShellFileActions.h"
#include "settings/ToolSettings.h"
#include "uikit/V16Pages.h"

namespace {

constexpr int HeaderHeight = 35;
constexpr TRect EmptyNoteBounds = Box(24, HeaderHeight + 72, 300, 30);
constexpr TColor EmptyNoteText = Rgb(0x515B67);
constexpr std::chrono::milliseconds ProbePollInterval{250};
constexpr uint64_t LargestUnprobedFile = 100;

TPanel& AddFillingPanel(TWinControl& host, TColor color)
{
    auto& panel = host.Add<TPanel>(Box({}, host.DesignBounds().Size()));
    panel.SetAlign(TAlign::Client);
    panel.SetColor(color);
    return panel;
}

} // namespace

// The members are built in the order of their declaration: the search box needs m_searchBar and
// the buttons need m_toolbar, so these panels must stay declared before them.
TRecordingListForm::TRecordingListForm(TWinControl& parent, TWinControl& searchHost, TWinControl& toolbarHost)
    : TPanel(parent), m_header(Add<TPaintBox>(Box(0, 0, 0, HeaderHeight))), m_list(Add<TMediaListView>({})),
      m_emptyNote(Add<TPanel>(EmptyNoteBounds)),
      m_emptyLabel(m_emptyNote.Add<TLabel>(Box({}, EmptyNoteBounds.Size()), "")),
      m_searchBar(AddFillingPanel(searchHost, V16::Page)), m_searchEdit(AddEditCard(m_searchBar, "", 0, 0, 125)),
      m_toolbar(AddFillingPanel(toolbarHost, White)),
      m_showInFolderButton(AddPageButton(m_toolbar, "在文件夹中显示", 393, 9, 111, [this] { ShowSelectedInFolder(); })),
      m_openButton(AddPageButton(m_toolbar, "播放录像", 510, 9, 72, [this] { OpenSelected(); })),
      m_probeTimer(ProbePollInterval, [this] { PollProbe(); })
{
    SetColor(V16::Page);
    m_header.SetAlign(TAlign::Top);
    // The list paints the header, so a change of its size or rows has to invalidate the header as
    // well.
    m_header.OnPaint = [this](TCanvas& canvas) { m_list.PaintHeader(canvas, m_header.ClientRect()); };

    m_list.SetName("MediaFiles");
    m_list.SetAlign(TAlign::Client);
    m_list.OnResize = [this] { m_header.Invalidate(); };
    m_list.OnChange = [this] { UpdateButtons(); };
    m_list.OnOpen = [this] { OpenSelected(); };
    m_list.OnDelete = [this] { DeleteSelected(); };
    m_list.OnContextMenu = [this](TPoint at) { ShowActionsMenu(at); };

    m_emptyNote.SetName("MediaEmptyNote");
    m_emptyNote.Hide();
    m_emptyLabel.SetFontColor(EmptyNoteText);

    m_searchEdit.SetName("MediaSearch");
    m_searchEdit.SetTextHint("搜索文件名");
    m_searchEdit.OnChange = [this] { Refresh(); };
    AddPageButton(m_searchBar, "刷新", 131, 0, 51, [this] { Refresh(); }).SetName("MediaRefresh");

    m_showInFolderButton.SetName("MediaShowInFolder");
    m_openButton.SetName("MediaOpenSelected");
    m_openButton.SetPrimary(true);
    UpdateButtons();
}

void TRecordingListForm::Populate(const std::string& folder, const std::string& excludePath,
                                  const std::string& selectPath)
{
    m_folder = folder;
    // Made full here, because IsUsableFile compares it with the full paths of the list.
    m_excludePath = excludePath.empty() ? excludePath : FullPath(excludePath);
    Refresh(selectPath);
}

std::string TRecordingListForm::CountText() const
{
    return Format("{} 个文件", m_list.Rows().size());
}

bool TRecordingListForm::ConfirmDelete(const std::string& path)
{
    return AskQuestion("删除文件", "确认删除“" + FileNameOf(path) + "”？\r\n文件将移入回收站。", "删除", "取消");
}

void TRecordingListForm::Refresh(const std::string& selectPath)
{
    // Typing in the search box or pressing refresh before the first Populate has no folder to
    // scan.
    if (!m_folder)
        return;
    try {
        // The screenshot folder is read from the settings at each refresh, so a change there needs
        // no new Populate.
        m_library.Rescan({*m_folder, LoadToolsConfig().ScreenshotDirectory}, m_excludePath);
    } catch (const EUserError&) {
        ShowRows(selectPath); // The files are there, even when their index cannot be saved.
        throw;
    }
    ShowRows(selectPath);
    // Not reached when the index could not be saved; the measurements would have to be saved in it
    // too.
    StartProbing();
}

void TRecordingListForm::ShowRows(const std::string& selectPath)
{
    const auto search = AsciiLower(m_searchEdit.Text());
    std::vector<TRecordingEntry> rows;
    // An empty search text is found at position 0 of any name, so it lets all files of the kind
    // through.
    std::ranges::copy_if(m_library.Items(), std::back_inserter(rows), [&](const TRecordingEntry& entry) {
        return entry.Kind == m_kind && AsciiLower(FileNameOf(entry.Path)).find(search) != std::string::npos;
    });
    m_list.SetRows(m_kind, std::move(rows), selectPath.empty() ? m_list.SelectedPath() : FullPath(selectPath));
    m_header.Invalidate();

    const bool videos = m_kind == TMediaKind::Video;
    m_emptyLabel.SetText(videos ? "暂无录像文件" : "暂无截屏文件");
    m_emptyNote.SetVisible(m_list.Rows().empty());
    m_openButton.SetText(videos ? "播放录像" : "打开图片");
    UpdateButtons();
    // Last, so that a handler that asks for CountText gets the new rows. Searching and finished
    // probes come through here too.
    Fire(OnListChanged);
}

void TRecordingListForm::UpdateButtons()
{
    const bool usable = UsableSelection().has_value();
    m_openButton.SetEnabled(usable);
    m_showInFolderButton.SetEnabled(usable);
}

void TRecordingListForm::StartProbing()
{
    // One probe runs at a time. Files that turn up meanwhile wait for a later Refresh, such as the
    // one at the end of PollProbe.
    if (m_probe)
        return;
    std::vector<std::string> unmeasured;
    for (const auto& entry : m_library.Items()) {
        // A width of zero stands for unknown. Files of up to 100 bytes are passed over, or they
        // would be probed again after each scan.
        if (entry.Width == 0 && entry.Size > LargestUnprobedFile)
            unmeasured.push_back(entry.Path);
    }
    if (unmeasured.empty())
        return;
    m_probe.emplace(std::move(unmeasured));
    m_probeTimer.SetEnabled(true);
}

void TRecordingListForm::PollProbe()
{
    // The timer runs only while m_probe holds a value, so it needs no check here.
    if (!m_probe->Finished())
        return;
    // A copy, since the reset below destroys the thread object that gave the results.
    const auto measured = m_probe->Items();
    // Stopped before the reset, as another tick would reach into an empty m_probe.
    m_probeTimer.SetEnabled(false);
    m_probe.reset();
    // Without this return, Refresh would find the same files still unmeasured and probe them again
    // without end.
    if (measured.empty())
        return;
    m_library.AddOrUpdate(measured);
    Refresh();
}

std::optional<std::string> TRecordingListForm::UsableSelection() const
{
    const auto path = m_list.SelectedPath();
    return IsUsableFile(path) ? std::optional{path} : std::nullopt;
}

bool TRecordingListForm::IsUsableFile(const std::string& path) const
{
    // The file being recorded may be listed until the next scan, but no command may touch it.
    return !path.empty() && !SameText(path, m_excludePath) && FileExists(path);
}

void TRecordingListForm::ShowActionsMenu(TPoint screenPoint)
{
    TPopupMenu menu;
    menu.Add("打开", [this] { OpenSelected(); });
    menu.Add("打开文件目录", [this] { ShowSelectedInFolder(); });
    menu.Add("删除", [this] { DeleteSelected(); });
    menu.Add("属性", [this] { ShowSelectedProperties(); });
    const bool usable = UsableSelection().has_value();
    // This is the state at the time of opening; each command asks UsableSelection again when it is
    // chosen.
    for (auto& item : menu.Items)
        item.Enabled = usable;
    menu.Popup(screenPoint, Form().Handle());
}

void TRecordingListForm::OpenSelected()
{
    if (const auto path = UsableSelection())
        ShellOpenFile(Form().Handle(), *path);
}

void TRecordingListForm::ShowSelectedProperties()
{
    if (const auto path = UsableSelection())
        ShellOpenFile(Form().Handle(), *path, TShellVerb::Properties);
}

void TRecordingListForm::ShowSelectedInFolder()
{
    // The quotes hold a path with spaces or commas together, as in /select,"C:\My clips\a, b.mp4".
    if (const auto path = UsableSelection())
        ShellLaunch(Form().Handle(), "explorer.exe", "/select,\"" + *path + '"');
}

void TRecordingListForm::DeleteSelected()
{
    const auto path = UsableSelection();
    if (!path || m_deleting)
        return;
    // Set while the question is open, so that another Delete arriving meanwhile returns above.
    const TScopedFlag deleting{m_deleting};
    // Checked again after the answer, since the file may have gone or become the excluded one
    // while the question was open.
    if (!ConfirmDelete(*path) || !IsUsableFile(*path))
        return;
    // Taken while the row is still in the list; Refresh selects it once the deleted file has gone.
    const auto neighbour = m_list.NeighbourOf(*path);
    RecycleMediaFile(Form().Handle(), *path);
    try {
        m_library.Remove(*path);
    } catch (const std::exception& error) {
        // The row is still there but its file is not, so the buttons have to go grey.
        UpdateButtons();
        throw EUserError(std::string{"文件已移入回收站，但列表记录更新失败："} + error.what());
    }
    Refresh(neighbour);
}
