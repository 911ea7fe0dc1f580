/*
 * Connects the filter, the card list and the editor of the settings page to a working copy of the
 * clocks. Selecting a card applies the editor to its clock before Edit loads another and rebuilds
 * the cards. SaveSettings commits the copies to the live clocks and has the manager sync and store
 * them, whereas the timer buttons pass on their running state at once. While the page is active, a
 * timer makes the copies follow the live clocks.
 */
#include "clocks/ClockPage.h"

#include "clocks/ClockLayoutStage.h"
#include "clocks/WidgetManager.h"
#include "platform/Format.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace {

constexpr auto RefreshInterval = 200ms;
// The selected segment's index is cast to TClockFilter, so the captions must keep that type's
// order.
constexpr auto FilterCaptions = "已启用|全部|圆盘时钟|普通时钟|下班倒计时|计时工具|多国时钟";
constexpr int HeadFontHeight = 11;
constexpr int OpeningTemplate = ClockTemplate::FirstDialFace;

} // namespace

TClockPage::TClockPage(TWinControl& parent, TWidgetManager& manager)
    : TNativePage(parent), m_manager(manager), m_workingCopy(manager.Clocks()),
      m_filterBar(Add<TV16Segments>(Box(0, 0, 572, 27), Split(FilterCaptions, '|'))),
      m_enabledCountLabel(AddPageLabel(*this, "", 0, 39)),
      m_adjustButton(Add<TV16Button>(Box(236, 34, 112, 25), "调整桌面位置", [this] { AdjustPositionClick(); })),
      m_cardList(Add<TClockCardList>(Box(0, 64, 367, 338), m_workingCopy)),
      m_editor(Add<TClockEditor>(Box(370, 34, 202, 368), m_workingCopy.Clocks())),
      m_refreshTimer(RefreshInterval, [this] { RefreshTick(); })
{
    SetFontColor(V16::Text);
    for (TControl* control : std::initializer_list<TControl*>{&m_filterBar, &m_enabledCountLabel, &m_adjustButton})
        control->SetFontHeight(HeadFontHeight);
    m_filterBar.SetName("ClockFilter");
    m_enabledCountLabel.SetName("ClockEnabledCount");
    m_adjustButton.SetName("ClockArrange");
    m_cardList.SetName("ClockList");
    m_editor.SetName("ClockEditor");
    // Both scroll, so they take up a page that is shorter than designed.
    m_cardList.SetAnchors({.Bottom = true});
    m_editor.SetAnchors({.Bottom = true});

    m_filterBar.SetSelected(static_cast<int>(TClockFilter::DialFaces));
    m_filterBar.OnChange = [this] {
        m_cardList.ScrollTo(0);
        RebuildTemplateCards();
    };
    m_cardList.OnSelect = [this](const TClockChoice& choice) { Select(ClockFor(choice)); };
    m_cardList.OnSwitch = [this](const TClockChoice& choice, bool enabled) { TemplateCardCheck(choice, enabled); };
    m_editor.OnStartOrPause = [this] { TimerButtonClick(&TClockInstance::ToggleRunning); };
    m_editor.OnReset = [this] { TimerButtonClick(&TClockInstance::ResetTimer); };
    m_editor.OnDuplicate = [this] { AddSameClick(); };
    m_editor.OnDelete = [this] { DeleteInstanceClick(); };
    m_editor.OnEnabledChange = [this] {
        m_editor.Apply();
        RebuildTemplateCards();
    };

    // When no clock has this style and the limit is reached, the pointer stays null and Edit falls
    // back to the first clock.
    const TClockInstance* opening = m_workingCopy.FindByTemplate(OpeningTemplate);
    if (!opening && m_workingCopy.Clocks().Count() < MaxClockCount)
        opening = &m_workingCopy.Propose(OpeningTemplate);
    Edit(opening);
}

void TClockPage::SelectInstance(std::string_view id)
{
    if (const TClockInstance* live = m_manager.Clocks().Find(id))
        Select(m_workingCopy.Recall(*live));
}

void TClockPage::SaveSettings()
{
    m_workingCopy.FollowLive();
    // May throw, and comes before Commit so that nothing is committed then.
    m_editor.Apply();
    m_workingCopy.Commit();
    m_manager.Sync(true); // First: even if saving fails, no widget may outlive its clock.
    m_manager.SaveClocks();
    m_workingCopy.Reload();
    Edit(m_editor.Clock());
}

void TClockPage::RevertChanges()
{
    m_workingCopy.Reload();
    // Edit rather than Select, which would first apply the edits that are being dropped.
    Edit(nullptr);
}

void TClockPage::SetActive(bool active)
{
    m_refreshTimer.SetEnabled(active);
    if (active)
        RefreshTick();
}

TClockInstance& TClockPage::ClockFor(const TClockChoice& choice)
{
    auto& clocks = m_workingCopy.Clocks();
    // A choice without an id stands for a style, so any clock of that template will do.
    TClockInstance* clock = choice.Id.empty() ? m_workingCopy.FindByTemplate(choice.Template) : clocks.Find(choice.Id);
    return clock ? *clock : clocks.Add(m_workingCopy.MakeClock(choice.Template));
}

void TClockPage::Select(const TClockInstance& clock)
{
    m_editor.Apply();
    Edit(&clock);
}

void TClockPage::Edit(const TClockInstance* clock)
{
    const auto& clocks = m_workingCopy.Clocks();
    // Null reaches the editor only when there are no clocks at all.
    m_editor.Load(clock || clocks.Count() == 0 ? clock : &clocks.GetInstance(0));
    RebuildTemplateCards();
}

void TClockPage::RebuildTemplateCards()
{
    // Counts the whole working copy, whatever the filter shows. The layout editor needs an enabled
    // clock, hence the button's state.
    const auto enabled = std::ranges::count_if(m_workingCopy.Clocks().Instances(), &TClockInstance::Enabled);
    m_enabledCountLabel.SetText(Format("已启用 {} 个", enabled));
    m_adjustButton.SetEnabled(enabled > 0);
    const TClockInstance* current = m_editor.Clock();
    m_cardList.Fill(static_cast<TClockFilter>(m_filterBar.Selected()), current ? current->Id : "");
}

void TClockPage::RefreshTick()
{
    m_workingCopy.FollowLive();
    m_editor.Refresh();
    m_cardList.InvalidateClocks();
}

void TClockPage::TemplateCardCheck(const TClockChoice& choice, bool enabled)
{
    try {
        TClockInstance& clock = ClockFor(choice);
        // Applied before Enabled is written: if the card's clock is the one in the editor,
        // applying later could put the old value back.
        m_editor.Apply();
        clock.Enabled = enabled;
        Edit(&clock);
    } catch (const EUserError&) {
        RebuildTemplateCards(); // The box that was clicked goes back.
        throw;
    }
}

void TClockPage::TimerButtonClick(void (TClockInstance::*command)())
{
    // The command has to act on the live running state, or it could toggle a state that is out of
    // date.
    m_workingCopy.FollowLive();
    m_editor.Apply();
    TClockInstance& clock = *m_editor.Clock();
    (clock.*command)();
    m_editor.Refresh();
    // The widget obeys at once, without the settings window's save.
    if (TClockInstance* live = m_manager.Clocks().Find(clock.Id)) {
        // Only the running state goes across. Other edits of this clock wait for SaveSettings.
        CopyRunningState(clock, *live);
        m_manager.SaveClocks();
    }
}

void TClockPage::AddSameClick()
{
    // Lets the duplicate include what has been typed but not yet applied.
    m_editor.Apply();
    Edit(&m_workingCopy.Duplicate(*m_editor.Clock()));
    m_filterBar.SetSelected(static_cast<int>(TClockFilter::Enabled));
}

void TClockPage::DeleteInstanceClick()
{
    // Only the working copy loses the clock here. Its edits must not be applied any more, so Edit
    // is called directly.
    m_workingCopy.Clocks().Remove(*m_editor.Clock());
    Edit(nullptr);
}

void TClockPage::AdjustPositionClick()
{
    m_editor.Apply();
    auto& clocks = m_workingCopy.Clocks();
    const auto first = std::ranges::find_if(clocks.Instances(), &TClockInstance::Enabled);
    if (first == clocks.Instances().end())
        return;
    // A copy of the id, because the clock itself may be deleted in the layout editor.
    const std::string id = m_editor.Clock()->Enabled ? m_editor.Clock()->Id : (*first)->Id;
    if (!EditClockLayout(Form(), clocks, id))
        return;
    // Reloads the editor before SaveSettings applies it, or its old values could overwrite the new
    // layout.
    Edit(clocks.Find(id));
    SaveSettings();
}
