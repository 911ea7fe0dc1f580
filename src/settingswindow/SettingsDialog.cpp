// The settings window's frame and its page switch.
#include "settingswindow/SettingsDialog.h"

#include "fileshare/SharePage.h"
#include "recorder/RecordingListForm.h"
#include "platform/Scope.h"
#include "settings/StartupManager.h"
#include "settingswindow/WindowChrome.h"

using enum TSettingsEntry;

TClockSettingsForm::TClockSettingsForm(const TClockConfig& clockConfig, TSettingsBackends backends)
    : TForm({.ShowInTaskBar = true, .ClassName = L"Vendrel.Settings"}), m_backends(backends),
      m_clockConfig(clockConfig), m_autoStartInitial(ReadAutoStartPreference()),
      m_prewarm([this] { return PrepareNextSheet(); })
{
    SetText(Application().Title());
    SetColor(V16::Page);
    SetFontHeight(V16::FontHeight);
    SetFontColor(V16::Text);
    SetClientSize({720, 540});
    CenterOnScreen();

    AddTitleBar(*this, [this] { Close(); });
    m_navigation = &Add<TNavigationPanel>(Box(0, 31, 127, 509));
    // A window shrunk to fit a small work area keeps its bottom bar; the page above takes up the difference.
    m_navigation->SetAnchors({.Bottom = true});
    m_navigation->OnChange = [this] { ShowPage(m_navigation->Selected()); };
    BuildHeader();
    BuildSheets();
    BuildBottomBar();
    AddWindowBorder(*this);
    m_navigation->Select(m_entry);
    UpdateBars();

    m_hotkeys.OnChange = [this] { UpdateValidationState(); };
    m_hotkeys.OnCaptureChanged = [this] { Fire(OnHotkeyCaptureChanged); };
    OnDeactivate = [this] { m_hotkeys.EndCapture(); };
    OnCloseQuery = [this] {
        RevertPages();
        return true;
    };
}

TClockSettingsForm::~TClockSettingsForm()
{
    m_prewarm.Stop();
}

void TClockSettingsForm::ShowPage(TSettingsEntry entry)
{
    m_navigation->Select(m_entry); // It stays there if the page cannot be built.
    if (m_preparation && SheetIndexOf(m_preparing) == SheetIndexOf(entry))
        FinishPreparation(); // It is wanted now, and whole.
    PrepareSheet(entry);
    m_hotkeys.EndCapture();
    m_entry = entry;
    m_navigation->Select(entry);
    m_pages->SetActivePageIndex(SheetIndexOf(entry));
    m_mediaDirty |= ShowsMedia();
    UpdateBars();
    UpdateActivePage();
    Fire(OnPageChanged);
    RefreshMediaList();
    // A bad number box on another page is reported here, and must not keep the window from opening.
    RunHandler(THandlerKind::Action, [this] { UpdateValidationState(); });
}

void TClockSettingsForm::ShowMediaPage(const std::string& selectPath)
{
    m_mediaSelectPath = selectPath;
    ShowPage(Recordings);
}

void TClockSettingsForm::SetMediaFolders(const std::string& folder, const std::string& excludedPath)
{
    m_mediaDirty |= folder != m_mediaFolder || excludedPath != m_mediaExcludedPath;
    m_mediaFolder = folder;
    m_mediaExcludedPath = excludedPath;
}

void TClockSettingsForm::MediaChanged()
{
    m_mediaDirty = true;
    if (Visible())
        RefreshMediaList();
}

void TClockSettingsForm::SetVisible(bool visible)
{
    if (visible)
        RefreshMediaList();
    else
        m_hotkeys.EndCapture();
    TForm::SetVisible(visible);
    UpdateActivePage();
}

void TClockSettingsForm::FinishPreparation()
{
    const TScopeExit forget{[this] { m_preparation.reset(); }};
    if (m_preparation)
        m_preparation->Finish();
}

LRESULT TClockSettingsForm::WndProc(const TMessage& message)
{
    if (message.Id == WM_DPICHANGED) // What is half built would miss the new scale.
        FinishPreparation();
    const WPARAM command = message.Id == WM_SYSCOMMAND ? message.WParam & 0xFFF0 : 0;
    if (command == SC_MINIMIZE)
        Hide();
    return command == SC_MINIMIZE || command == SC_MAXIMIZE ? 0 : TForm::WndProc(message);
}

void TClockSettingsForm::BuildHeader()
{
    m_pageTitle = &Add<TLabel>(Box(137, 43, 300, 30), "");
    m_pageTitle->SetName("PageTitle");
    m_pageTitle->SetFontHeight(20);
    m_pageTitle->SetFontBold(true);
    m_pageSubtitle = &AddPageNote(*this, "", 235, 49, 280);
    m_pageSubtitle->SetName("PageSubtitle");
    m_pageSubtitle->SetFontHeight(12);
    m_headerHost = &Add<TPanel>(Box(527, 40, 182, 32));
    m_liveButton = &AddPageButton(*this, "", 618, 40, 91, [this] { LiveButtonClick(); });
    m_liveButton->SetName("LiveButton");
    m_liveButton->SetPrimary(true);
}

void TClockSettingsForm::BuildBottomBar()
{
    m_bottomBar = &Add<TPanel>(Box(127, 491, 593, 49));
    m_bottomBar->SetAnchors({.Top = false, .Bottom = true});
    m_bottomBar->SetColor(White);
    m_backButton = &AddPageButton(*m_bottomBar, "返回录像列表", 10, 9, 98, [this] { ShowPage(Recordings); });
    m_statusLabel = &m_bottomBar->Add<TLabel>({}, "");
    m_statusLabel->SetName("SettingsStatus");
    CancelButton = &AddPageButton(*m_bottomBar, "取消", 484, 9, 46, [this] { Close(); });
    CancelButton->SetName("SettingsCancel");
    auto& save = AddPageButton(*m_bottomBar, "保存", 536, 9, 46, [this] { Save(); });
    save.SetName("SettingsSave");
    save.SetPrimary(true);
    DefaultButton = &save;
}

void TClockSettingsForm::UpdateBars()
{
    m_pageTitle->SetText(EntryTitle(m_entry));
    m_pageSubtitle->SetVisible(ShowsMedia());
    m_headerHost->SetVisible(ShowsMedia());
    if (m_mediaList)
        m_mediaList->SetToolbarVisible(ShowsMedia());
    m_liveButton->SetVisible(m_entry == Live);

    const bool saves = !ShowsMedia() && m_entry != Share; // Those act at once.
    if (auto* page = BuiltPage<TSharePage>(Share))
        page->ShowServiceButton(m_entry == Share);
    DefaultButton->SetVisible(saves);
    CancelButton->SetVisible(saves);
    m_backButton->SetVisible(m_entry == About);
    m_statusLabel->SetVisible(saves);
    m_statusLabel->SetBounds(Box(m_entry == About ? 120 : 10, 16, 350, 20));
}

void TClockSettingsForm::UpdateActivePage()
{
    Visible() ? m_prewarm.Start() : m_prewarm.Stop();
    TNativePage* page = Visible() ? m_builtPages[int(m_entry)] : nullptr;
    if (page == m_activePage)
        return;
    if (TNativePage* previous = std::exchange(m_activePage, page))
        previous->SetActive(false);
    if (page)
        page->SetActive(true);
}
