/*
 * A modal editor for one clock. The constructor builds the pages and rows that the clock's
 * template calls for and fills them from m_target; controls that do not apply are not made. Apply
 * gathers the input into a new instance through EditedClock and assigns it only when nothing has
 * thrown, so cancelled or rejected input changes nothing. A setting therefore has two ends, the
 * row that loads it and the line in EditedClock that reads it back, and both must agree.
 */
#include "clocks/ClockDraftDialog.h"

#include "clocks/DialFaces.h"
#include "platform/Format.h"
#include "uikit/V16ScrollBox.h"

namespace {

constexpr int InputLeft = 146, InputWidth = 232;
constexpr int FirstRow = 16, RowPitch = 36;
constexpr int ColorButtonHeight = 29;
constexpr TColor OwnHandSwatch = Rgb(0x7B8798);

// Returns the input it was given, so that it can wrap the call that creates it. "Zone" becomes
// "ClockDraftZone".
template <class TInput>
TInput& Named(TInput& input, std::string_view name)
{
    input.SetName(Format("ClockDraft{}", name));
    return input;
}

void AddCaption(TWinControl& page, int y, const std::string& caption)
{
    page.Add<TLabel>(Box(16, y + 6, 124, 22), caption);
}

TEdit& AddEditRow(TWinControl& page, int y, const std::string& caption, std::string_view name)
{
    AddCaption(page, y, caption);
    return Named(AddEditCard(page, "", InputLeft, y, InputWidth), name);
}

TSpinEdit& AddSpinRow(TWinControl& page, int y, const std::string& caption, std::string_view name, int value,
                      int minValue, int maxValue)
{
    AddCaption(page, y, caption);
    return Named(AddSpinCard(page, value, minValue, maxValue, InputLeft, y, InputWidth), name);
}

TV16Combo& AddComboRow(TWinControl& page, int y, const std::string& caption, std::string_view name,
                       std::string_view items = {})
{
    AddCaption(page, y, caption);
    return Named(AddPageCombo(page, items, InputLeft, y, InputWidth), name);
}

// The zone is set and read back by its key, not by its position in the list.
TKeyCombo& AddZoneRow(TWinControl& page, int y, const std::string& caption, std::string_view name,
                      const std::string& zone)
{
    AddCaption(page, y, caption);
    auto& combo = page.Add<TKeyCombo>(Box(InputLeft, y, InputWidth, V16::InputHeight), ClockZoneKeys, ClockZoneCities);
    combo.SetKey(zone);
    return Named(combo, name);
}

} // namespace

// True means that the clock has been changed. The dialog is destroyed before this returns.
bool TClockDraftDialog::Execute(TForm& owner, TClockInstance& clock, const std::string& styleName)
{
    return std::make_unique<TClockDraftDialog>(owner, clock, styleName)->ShowModal() == TModalResult::Ok;
}

TClockDraftDialog::TClockDraftDialog(TForm& owner, TClockInstance& clock, const std::string& styleName)
    : TForm({.Border = TBorderStyle::Dialog, .Owner = &owner}), m_target(clock),
      m_sections(Named(Add<TV16Segments>(Box(12, 12, 408, 27)), "Sections")),
      m_pages(Named(Add<TV16PageControl>(Box(12, 47, 408, 359)), "Tabs")),
      m_error(Named(Add<TLabel>(Box(16, 411, 400, 23), ""), "Error")), m_handText(clock.Hand)
{
    SetName("ClockDraftDialog");
    SetText("配置此时钟 · " + styleName);
    SetColor(V16::Page);
    SetFontColor(V16::Text);
    SetFontHeight(V16::FontHeight);
    SetClientSize({432, 480});
    KeyPreview = true;
    m_sections.SetFontHeight(12);
    // The index is passed on as it is, which works because AddPage adds one segment and one sheet
    // at a time.
    m_sections.OnChange = [this] { m_pages.SetActivePageIndex(m_sections.Selected()); };
    m_error.SetFontColor(Rgb(0xFF0000));

    // The order of these calls is the order of the segments.
    AddGeneralPage();
    if (IsWorkDayTemplate(clock.Template))
        AddWorkDayPages();
    if (IsTimer(clock.Template))
        AddTimerPage();
    if (WorldClockZoneCount(clock.Template) > 0)
        AddCitiesPage();

    auto& cancel =
        Named(AddPageButton(*this, "取消", 252, 440, 76, [this] { EndModal(TModalResult::Cancel); }), "Cancel");
    auto& apply = Named(AddPageButton(*this, "应用", 340, 440, 76, [this] { Apply(); }), "Apply");
    apply.SetPrimary(true);
    // Shrunk to fit a small work area, the dialog keeps its buttons and message; its pages give up the difference.
    m_pages.SetAnchors({.Bottom = true});
    for (TControl* control : std::initializer_list<TControl*>{&m_error, &cancel, &apply})
        control->SetAnchors({.Top = false, .Bottom = true});
    // Comes after the size has been set, since centring depends on it.
    CenterOn(owner.Bounds());
}

void TClockDraftDialog::KeyDown(TKeyEvent& event)
{
    // The key takes the same way as the button, so its input is checked just the same.
    HandleEditorKey(*this, event, [this] { Apply(); });
}

// Returns the scrolling area rather than the sheet, so the rows' positions count from its top.
TWinControl& TClockDraftDialog::AddPage(const std::string& caption)
{
    m_sections.AddItem(caption);
    auto& sheet = m_pages.AddSheet(caption);
    // Its rows scroll once the dialog has been shrunk to fit a small work area.
    auto& rows = sheet.Add<TV16ScrollBox>(Box({}, m_pages.DesignBounds().Size()));
    rows.SetAlign(TAlign::Client);
    rows.SetBottomPadding(0);
    return rows;
}

// The rows have fixed places. Where a template has no hand colour or no zone of its own, their
// places at 212 and 246 stay empty and the switches below do not move up.
void TClockDraftDialog::AddGeneralPage()
{
    auto& page = AddPage("常规");
    m_name = &AddEditRow(page, 8, "名称", "Name");
    m_name->SetText(m_target.Name);
    m_theme = &AddComboRow(page, 42, "主题", "Theme", ClockThemeChoices);
    // The index is the enum's value, so the choices must keep the order of TClockTheme;
    // EditedClock casts it back.
    m_theme->SetItemIndex(static_cast<int>(m_target.Theme));
    m_font = &AddComboRow(page, 76, "字体", "Font");
    m_font->SetItems({ClockFontChoices.begin(), ClockFontChoices.end()});
    m_font->SelectOrAdd(m_target.Font);
    m_scale = &AddSpinRow(page, 110, "缩放（%）", "Scale", m_target.Scale, MinClockScale, MaxClockScale);
    m_opacity = &AddSpinRow(page, 144, "透明度（%）", "Opacity", m_target.Opacity, MinClockOpacity, MaxClockOpacity);
    AddColorRows(page);
    // Otherwise m_zone stays null, which EditedClock tests before reading it.
    if (HasOwnZone(m_target.Template))
        m_zone = &AddZoneRow(page, 246, "时区", "Zone", m_target.Zone);
    AddSwitchRows(page);
}

void TClockDraftDialog::AddColorRows(TWinControl& page)
{
    constexpr int AccentRow = 178, HandRow = 212;
    AddCaption(page, AccentRow, "强调色");
    // The handler reads m_accent when it is clicked, by which time the assignment is done.
    m_accent = &Named(AddColorButton(page, Box(InputLeft, AccentRow, InputWidth, ColorButtonHeight),
                                     [this] { ChooseButtonColor(*m_accent, m_accent->Color()); }),
                      "Accent");
    m_accent->SetColor(m_target.Accent);
    if (!IsDialFace(m_target.Template))
        return;

    // The text changes only when a colour was chosen. Otherwise, cancelling would turn the grey
    // swatch of a clock without a hand colour into a colour of its own.
    const auto chooseHand = [this] {
        if (ChooseButtonColor(*m_hand, m_hand->Color()))
            SetHandText(std::to_string(m_hand->Color()));
    };
    AddCaption(page, HandRow, "指针颜色");
    m_hand = &Named(AddColorButton(page, Box(InputLeft, HandRow, 144, ColorButtonHeight), chooseHand), "Hand");
    Named(page.Add<TV16Button>(Box(298, HandRow, 80, ColorButtonHeight), "默认", [this] { SetHandText({}); }),
          "OwnHand");
    // Must follow the creation of m_hand, which SetHandText paints.
    SetHandText(m_target.Hand);
}

void TClockDraftDialog::AddSwitchRows(TWinControl& page)
{
    // Records the box with the field it stands for, so EditedClock can store the switches in one
    // loop and a new switch needs just one line here.
    const auto add = [&](int x, int y, const char* caption, const char* name, bool TClockInstance::*field) {
        auto& box = Named(page.Add<TV16CheckBox>(Box(x, y, 122, 25), caption), name);
        box.SetChecked(m_target.*field);
        m_switches.emplace_back(&box, field);
    };
    add(16, 284, "启用", "Enabled", &TClockInstance::Enabled);
    add(142, 284, "锁定位置", "Locked", &TClockInstance::Locked);
    add(268, 284, "鼠标穿透", "Through", &TClockInstance::Through);
    add(16, 316, "显示秒数", "ShowSeconds", &TClockInstance::Seconds);
    // Without this box the field keeps its value, because EditedClock starts from a copy.
    if (IsDialFace(m_target.Template))
        add(142, 316, "显示刻度", "Ticks", &TClockInstance::Ticks);
    add(268, 316, "24 小时制", "24", &TClockInstance::Format24);
}

void TClockDraftDialog::AddWorkDayPages()
{
    int y = FirstRow;
    // Gives the current row and moves on to the next, so that rows left out leave no hole. With
    // neither lunch nor pay, the rows are at 16 and 52 and the group of days at 88 + 14 = 102.
    const auto nextRow = [&y] { return std::exchange(y, y + RowPitch); };

    auto& work = AddPage("工作与收入");
    m_workDay.Start = &AddEditRow(work, nextRow(), "开始时间", "Start");
    m_workDay.End = &AddEditRow(work, nextRow(), "结束时间", "End");
    if (HasLunchBreak(m_target.Template)) {
        m_workDay.LunchStart = &AddEditRow(work, nextRow(), "午休开始", "LunchAt");
        m_workDay.RestMinutes = &AddSpinRow(work, nextRow(), "休息分钟", "Lunch", 0, 0, MinutesPerDay - 1);
    }
    if (HasDailyPay(m_target.Template))
        m_workDay.Pay = &AddEditRow(work, nextRow(), "每日工资", "Pay");
    m_workDay.WorkDays = &Named(AddWorkDaysGroup(work, Box(16, y + 14, 362, 116)), "Days");

    auto& texts = AddPage("文字");
    y = FirstRow;
    // The elements of a braced list are evaluated from left to right, so the rows appear in the
    // order written.
    m_workDay.Texts = {{&AddEditRow(texts, nextRow(), "标题", "Title"), &TClockInstance::Title},
                       {&AddEditRow(texts, nextRow(), "开始标签", "StartLabel"), &TClockInstance::StartLabel},
                       {&AddEditRow(texts, nextRow(), "结束标签", "EndLabel"), &TClockInstance::EndLabel},
                       {&AddEditRow(texts, nextRow(), "收入标签", "Income"), &TClockInstance::IncomeLabel},
                       {&AddEditRow(texts, nextRow(), "金额前缀", "Currency"), &TClockInstance::Currency}};
    // Last, when the controls for this template are in place.
    m_workDay.Load(m_target);
}

void TClockDraftDialog::AddTimerPage()
{
    auto& page = AddPage("计时");
    // The division drops the milliseconds: 90,500 ms are shown as 1 minute and 30 seconds.
    // EditedDuration brings them back.
    const int seconds = static_cast<int>(m_target.Duration / MsPerSecond);
    m_minutes = &AddSpinRow(page, FirstRow, "分钟", "Minutes", seconds / 60, 0, MaxTimerMinutes);
    m_seconds = &AddSpinRow(page, FirstRow + RowPitch, "秒", "Seconds", seconds % 60, 0, 59);
}

void TClockDraftDialog::AddCitiesPage()
{
    constexpr int CityPitch = 42;
    auto& page = AddPage("城市");
    // A combo's position in m_cities is its index in Zones, on which EditedClock relies.
    for (int i = 0; i < WorldClockZoneCount(m_target.Template); ++i)
        m_cities.push_back(&AddZoneRow(page, FirstRow + CityPitch * i, Format("城市 {}", i + 1), Format("City{}", i),
                                       m_target.Zones[i]));
}

// m_handText is the value that gets stored; the button's colour merely shows it. A text that
// yields no colour, such as an empty one, shows the neutral swatch. Needs m_hand, so it is for
// dial faces only.
void TClockDraftDialog::SetHandText(std::string text)
{
    m_handText = std::move(text);
    m_hand->SetColor(ParseHandColor(m_handText).value_or(OwnHandSwatch));
}

void TClockDraftDialog::Apply()
{
    try {
        // EditedClock throws before the assignment, so the target is never half changed. The
        // dialog then stays open with the message.
        m_target = EditedClock();
    } catch (const EUserError& error) {
        return m_error.SetText(error.what());
    }
    EndModal(TModalResult::Ok);
}

TClockInstance TClockDraftDialog::EditedClock() const
{
    // Starting from a copy keeps the fields that have no control in this dialog.
    TClockInstance clock = m_target;
    clock.Name = m_name->Text();
    clock.Theme = static_cast<TClockTheme>(m_theme->ItemIndex());
    // Read as text, so it does not depend on the font's place in the list.
    clock.Font = m_font->Text();
    clock.Scale = m_scale->Value();
    clock.Opacity = m_opacity->Value();
    clock.Accent = m_accent->Color();
    clock.Hand = m_handText;
    for (const auto& [box, field] : m_switches)
        clock.*field = box->Checked();
    if (m_zone)
        clock.Zone = m_zone->Key();
    if (IsWorkDayTemplate(clock.Template))
        m_workDay.ApplyTo(clock, "请输入 0 至 1,000,000 的每日工资");
    if (IsTimer(clock.Template))
        clock.Duration = EditedDuration();
    for (size_t i = 0; i < m_cities.size(); ++i)
        clock.Zones[i] = m_cities[i]->Key();
    return clock;
}

int64_t TClockDraftDialog::EditedDuration() const
{
    const int64_t seconds = m_minutes->Value() * 60 + m_seconds->Value();
    const int64_t duration = seconds * MsPerSecond;
    // The spin boxes limit the minutes and the seconds separately, so their sum is checked here.
    if (duration < MinTimerDurationMs || duration > MaxTimerDurationMs)
        throw EUserError("计时范围为 1 秒至 7 天");
    // When the shown seconds are unchanged, the exact duration is kept: 90,500 ms stay 90,500,
    // while a change to 91 seconds gives 91,000.
    return seconds == m_target.Duration / MsPerSecond ? m_target.Duration : duration;
}
