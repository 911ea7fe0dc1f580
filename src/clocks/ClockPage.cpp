#include "clocks/ClockPage.h"

#include "clocks/ClockLayoutStage.h"
#include "clocks/WidgetManager.h"
#include "platform/Format.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace {

constexpr auto RefreshInterval = 200ms;
constexpr auto FilterCaptions = "已启用|全部|圆盘时钟|普通时钟|下班倒计时|计时工具|多国时钟";
constexpr int HeadFontHeight = 11;
constexpr int OpeningTemplate = ClockTemplate::FirstDialFace;

} // namespace

TClockPage::TClockPage(TWinControl& parent, TWidgetManager& manager)
    : TNativePage(parent), m_manager(manager), m_working(manager.Clocks()),
      m_filter(Add<TV16Segments>(Box(0, 0, 572, 27), Split(FilterCaptions, '|'))),
      m_enabledCount(AddPageLabel(*this, "", 0, 39)),
      m_arrange(Add<TV16Button>(Box(236, 34, 112, 25), "调整桌面位置", [this] { ArrangeClocks(); })),
      m_list(Add<TClockCardList>(Box(0, 64, 367, 338), m_working)),
      m_editor(Add<TClockEditor>(Box(370, 34, 202, 368), m_working.Clocks())),
      m_refreshTimer(RefreshInterval, [this] { Refresh(); })
{
    SetFontColor(V16::Text);
    for (TControl* control : std::initializer_list<TControl*>{&m_filter, &m_enabledCount, &m_arrange})
        control->SetFontHeight(HeadFontHeight);
    m_filter.SetName("ClockFilter");
    m_enabledCount.SetName("ClockEnabledCount");
    m_arrange.SetName("ClockArrange");
    m_list.SetName("ClockList");
    m_editor.SetName("ClockEditor");

    m_filter.SetSelected(static_cast<int>(TClockFilter::DialFaces));
    m_filter.OnChange = [this] {
        m_list.ScrollTo(0);
        UpdateList();
    };
    m_list.OnSelect = [this](const TClockChoice& choice) { Select(ClockFor(choice)); };
    m_list.OnSwitch = [this](const TClockChoice& choice, bool enabled) { SwitchClock(choice, enabled); };
    m_editor.OnStartOrPause = [this] { ControlTimer(&TClockInstance::ToggleRunning); };
    m_editor.OnReset = [this] { ControlTimer(&TClockInstance::ResetTimer); };
    m_editor.OnDuplicate = [this] { DuplicateClock(); };
    m_editor.OnDelete = [this] { DeleteClock(); };
    m_editor.OnEnabledChange = [this] {
        m_editor.Apply();
        UpdateList();
    };

    const TClockInstance* opening = m_working.FindByTemplate(OpeningTemplate);
    if (!opening && m_working.Clocks().Count() < MaxClockCount)
        opening = &m_working.Propose(OpeningTemplate);
    Edit(opening);
}

void TClockPage::SelectInstance(std::string_view id)
{
    if (const TClockInstance* live = m_manager.Clocks().Find(id))
        Select(m_working.Recall(*live));
}

void TClockPage::SaveSettings()
{
    m_working.FollowLive();
    m_editor.Apply();
    m_working.Commit();
    m_manager.Sync(true); // First: even if saving fails, no widget may outlive its clock.
    m_manager.SaveClocks();
    m_working.Reload();
    Edit(m_editor.Clock());
}

void TClockPage::RevertChanges()
{
    m_working.Reload();
    Edit(nullptr);
}

void TClockPage::SetActive(bool active)
{
    m_refreshTimer.SetEnabled(active);
    if (active)
        Refresh();
}

TClockInstance& TClockPage::ClockFor(const TClockChoice& choice)
{
    auto& clocks = m_working.Clocks();
    TClockInstance* clock = choice.Id.empty() ? m_working.FindByTemplate(choice.Template) : clocks.Find(choice.Id);
    return clock ? *clock : clocks.Add(m_working.MakeClock(choice.Template));
}

void TClockPage::Select(const TClockInstance& clock)
{
    m_editor.Apply();
    Edit(&clock);
}

void TClockPage::Edit(const TClockInstance* clock)
{
    const auto& clocks = m_working.Clocks();
    m_editor.Load(clock || clocks.Count() == 0 ? clock : &clocks.GetInstance(0));
    UpdateList();
}

void TClockPage::UpdateList()
{
    const auto enabled = std::ranges::count_if(m_working.Clocks().Instances(), &TClockInstance::Enabled);
    m_enabledCount.SetText(Format("已启用 {} 个", enabled));
    m_arrange.SetEnabled(enabled > 0);
    const TClockInstance* current = m_editor.Clock();
    m_list.Fill(static_cast<TClockFilter>(m_filter.Selected()), current ? current->Id : "");
}

void TClockPage::Refresh()
{
    m_working.FollowLive();
    m_editor.Refresh();
    m_list.InvalidateClocks();
}

void TClockPage::SwitchClock(const TClockChoice& choice, bool enabled)
{
    try {
        TClockInstance& clock = ClockFor(choice);
        m_editor.Apply();
        clock.Enabled = enabled;
        Edit(&clock);
    } catch (const EUserError&) {
        UpdateList(); // The box that was clicked goes back.
        throw;
    }
}

void TClockPage::ControlTimer(void (TClockInstance::*command)())
{
    m_working.FollowLive();
    m_editor.Apply();
    TClockInstance& clock = *m_editor.Clock();
    (clock.*command)();
    m_editor.Refresh();
    // The widget obeys at once, without the settings window's save.
    if (TClockInstance* live = m_manager.Clocks().Find(clock.Id)) {
        CopyRunningState(clock, *live);
        m_manager.SaveClocks();
    }
}

void TClockPage::DuplicateClock()
{
    m_editor.Apply();
    Edit(&m_working.Duplicate(*m_editor.Clock()));
    m_filter.SetSelected(static_cast<int>(TClockFilter::Enabled));
}

void TClockPage::DeleteClock()
{
    m_working.Clocks().Remove(*m_editor.Clock());
    Edit(nullptr);
}

void TClockPage::ArrangeClocks()
{
    m_editor.Apply();
    auto& clocks = m_working.Clocks();
    const auto first = std::ranges::find_if(clocks.Instances(), &TClockInstance::Enabled);
    if (first == clocks.Instances().end())
        return;
    const std::string id = m_editor.Clock()->Enabled ? m_editor.Clock()->Id : (*first)->Id;
    if (!EditClockLayout(Form(), clocks, id))
        return;
    Edit(clocks.Find(id));
    SaveSettings();
}
