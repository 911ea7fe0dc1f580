// Which page lies on which sheet of the settings window, and when it is built.
#include "settingswindow/SettingsDialog.h"

#include "fileshare/SharePage.h"
#include "pointers/CursorPage.h"
#include "recorder/RecordingListForm.h"
#include "clocks/ClockPage.h"
#include "settingswindow/AboutPage.h"
#include "settingswindow/LivePage.h"
#include "settingswindow/ShortcutsPage.h"
#include "settingswindow/ToolPages.h"
#include "platform/Scope.h"

using enum TSettingsEntry;

namespace {

// The two file lists share the first.
constexpr std::array SheetCaptions{"文件", "截屏", "录屏", "直播", "共享", "鼠标", "时钟", "快捷键", "关于"};

template <class TPage, class... TArguments>
TPage& AddPage(TWinControl& sheet, TArguments&&... arguments)
{
    auto& page = sheet.Add<TPage>(Box({}, TNativePage::DesignSize), std::forward<TArguments>(arguments)...);
    page.SetAlign(TAlign::Client);
    return page;
}

// In place of a feature's page when the feature could not be loaded at start; the tray balloon said why.
class TUnavailablePage : public TNativePage {
public:
    TUnavailablePage(TWinControl& parent, const std::string& text) : TNativePage(parent)
    {
        auto& label = AddPageLabel(*this, text, 24, 24, DesignSize.Width - 48);
        label.WordWrap = true;
        label.SetBounds(Box(24, 24, DesignSize.Width - 48, 80));
    }
};

} // namespace

void TClockSettingsForm::ShowClockPage(const std::string& clockId)
{
    ShowPage(Clocks);
    // Bad input for the clock that was being edited is reported here, and must not keep the window from opening.
    if (m_backends.Widgets)
        RunHandler(THandlerKind::Action, [&] { BuiltPage<TClockPage>(Clocks)->SelectInstance(clockId); });
}

void TClockSettingsForm::BuildSheets()
{
    m_pages = &Add<TV16PageControl>(Box({133, 78}, TNativePage::DesignSize));
    m_pages->SetAnchors({.Bottom = true});
    for (const char* caption : SheetCaptions)
        m_pages->AddSheet(caption);
}

void TClockSettingsForm::PrepareSheet(TSettingsEntry entry)
{
    if (entry <= Screenshots)
        EnsureMediaList();
    else if (!m_builtPages[int(entry)])
        m_builtPages[int(entry)] = CreatePage(entry, m_pages->Sheet(SheetIndexOf(entry)));
}

bool TClockSettingsForm::PrepareNextSheet()
{
    using namespace std::chrono_literals;
    constexpr auto Turn = 8ms; // Input waits no longer, but for the making of one window.
    if (!m_preparation) {
        const auto unbuilt = [this](int entry) {
            return m_pages->Sheet(SheetIndexOf(TSettingsEntry(entry))).Controls().empty();
        };
        const auto next = std::ranges::find_if(std::views::iota(0, SettingsEntryCount), unbuilt);
        if (next == std::views::iota(0, SettingsEntryCount).end())
            return false;
        m_preparing = TSettingsEntry(*next);
        m_preparation.emplace([this, entry = m_preparing] { PrepareSheet(entry); });
    }
    bool done = true;
    const TScopeExit forgetWhenDone{[&] {
        if (done)
            m_preparation.reset();
    }};
    done = m_preparation->Resume(Turn); // When it throws, the page is gone, and is made again when it is asked for.
    return true;
}

TNativePage* TClockSettingsForm::CreatePage(TSettingsEntry entry, TWinControl& sheet)
{
    switch (entry) {
    case ScreenshotSettings:
        return &AddPage<TScreenshotPage>(sheet, m_toolsConfig, m_hotkeys);
    case RecordingSettings:
        return &AddPage<TRecordingPage>(sheet, m_toolsConfig, m_hotkeys);
    case Live: {
        auto& page = AddPage<TLivePage>(sheet, m_toolsConfig, m_hotkeys, *m_liveButton);
        page.OnCopyUrl = [this] { LiveCopyClick(); };
        page.ShowState(m_liveControlState);
        return &page;
    }
    case Share: {
        auto& page = AddPage<TSharePage>(sheet, m_backends.Share);
        page.DockServiceButton(*m_bottomBar);
        return &page;
    }
    case Cursors:
        return &AddPage<TCursorPage>(sheet, m_backends.Cursors);
    case Clocks:
        if (!m_backends.Widgets)
            return &AddPage<TUnavailablePage>(sheet, "桌面时钟暂不可用：" + m_backends.WidgetsProblem);
        return &AddPage<TClockPage>(sheet, *m_backends.Widgets);
    case Shortcuts: {
        auto& page = AddPage<TShortcutsPage>(sheet, m_hotkeys);
        page.OnChange = [this] { UpdateValidationState(); };
        return &page;
    }
    case About:
        return &AddPage<TAboutPage>(sheet, m_autoStartInitial);
    case Recordings: // These two share the media list, which is no page.
    case Screenshots:
        break;
    }
    return nullptr;
}

void TClockSettingsForm::EnsureMediaList()
{
    if (m_mediaList)
        return;
    m_mediaList = &AddPage<TRecordingListForm>(m_pages->Sheet(SheetIndexOf(Recordings)), *m_headerHost, *m_bottomBar);
    m_mediaList->OnListChanged = [this] { m_pageSubtitle->SetText(m_mediaList->CountText()); };
    m_mediaList->SetToolbarVisible(ShowsMedia());
}

void TClockSettingsForm::RefreshMediaList()
{
    if (!ShowsMedia() || !std::exchange(m_mediaDirty, false))
        return;
    EnsureMediaList();
    m_mediaList->SelectTab(m_entry == Recordings ? TMediaKind::Video : TMediaKind::Picture);
    // An index that cannot be saved is reported here, and must not keep the window from opening.
    RunHandler(THandlerKind::Action, [this] {
        m_mediaList->Populate(m_mediaFolder, m_mediaExcludedPath, std::exchange(m_mediaSelectPath, {}));
    });
}
