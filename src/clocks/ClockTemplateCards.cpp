// The editor cards that only some templates have.
#include "clocks/ClockEditorCards.h"

#include "clocks/DialFaces.h"
#include "platform/Format.h"

namespace {

// Edits the single zone of templates that have one of their own. The combo comes from the member
// initializer at the bottom, which runs after the base constructor and before the body, so the
// body can already name it.
class TZoneCard : public TEditorCard {
public:
    explicit TZoneCard(TWinControl& parent) : TEditorCard(parent, "时区", 80) { m_zone.SetName("ClockZone"); }

    bool BelongsTo(int style) const override { return HasOwnZone(style); }
    void Load(const TClockInstance& clock) override { m_zone.SetKey(clock.Zone); }
    void ApplyTo(TClockInstance& clock) const override { clock.Zone = m_zone.Key(); }

private:
    TKeyCombo& m_zone = AddKeyRow("城市", FirstRowTop, ClockZoneKeys, ClockZoneCities);
};

// The hand colour is kept here as text, because the button can show only a colour and could not
// tell an unset hand from one set to the default. Text that does not parse shows as
// DefaultClockAccent on the button, while the colour chooser then opens on the desktop's accent.
class TDialCard : public TEditorCard {
public:
    TDialCard(TWinControl& parent, const TDesktopCard& desktop)
        : TEditorCard(parent, "表盘设置", 172), m_desktop(desktop)
    {
        // Clears the text instead of storing the default colour, so ApplyTo writes an empty
        // clock.Hand.
        AddPageButton(*this, "恢复默认指针色", 8, 133, 111, [this] { SetHandText({}); });
    }

    bool BelongsTo(int style) const override { return IsDialFace(style); }

    void Load(const TClockInstance& clock) override
    {
        m_ticks.SetChecked(clock.Ticks);
        m_secondHand.SetChecked(clock.Seconds);
        SetHandText(clock.Hand);
    }

    void ApplyTo(TClockInstance& clock) const override
    {
        clock.Ticks = m_ticks.Checked();
        clock.Seconds = m_secondHand.Checked();
        clock.Hand = m_handText;
    }

private:
    // The text changes only when ChooseButtonColor returns true. It then holds the button's colour
    // as a decimal number: the value 255 becomes "255".
    void ChooseHand()
    {
        if (ChooseButtonColor(m_hand, ParseHandColor(m_handText).value_or(m_desktop.Accent())))
            SetHandText(std::to_string(m_hand.Color()));
    }

    // The one place that writes m_handText, which keeps the text, the button and OnChange in step.
    // Load comes through here too, so OnChange also fires when a clock is loaded.
    void SetHandText(std::string text)
    {
        m_handText = std::move(text);
        m_hand.SetColor(ParseHandColor(m_handText).value_or(DefaultClockAccent));
        Fire(OnChange);
    }

    // Held by reference and read when a colour is chosen, so the desktop card must outlive this
    // one.
    const TDesktopCard& m_desktop;
    TV16CheckBox& m_ticks = AddCheckRow("显示刻度", FirstRowTop);
    TV16CheckBox& m_secondHand = AddCheckRow("显示秒针", 64);
    TV16Button& m_hand = AddColorRow("指针颜色", 96, [this] { ChooseHand(); });
    std::string m_handText;
};

// Writes clock.Seconds, as the dial card does. Their templates do not overlap: this card takes
// those up to 7 and the world clocks 20 to 23, the dial card takes 24 and up.
class TTimeFormatCard : public TEditorCard {
public:
    explicit TTimeFormatCard(TWinControl& parent) : TEditorCard(parent, "时间格式", 112) {}

    bool BelongsTo(int style) const override { return IsPlainClock(style) || WorldClockZoneCount(style) > 0; }

    void Load(const TClockInstance& clock) override
    {
        // Item 0 is the 24-hour entry. Load and ApplyTo both depend on the order of the list given
        // to AddComboRow below.
        m_format.SetItemIndex(clock.Format24 ? 0 : 1);
        m_seconds.SetChecked(clock.Seconds);
    }

    void ApplyTo(TClockInstance& clock) const override
    {
        clock.Format24 = m_format.ItemIndex() == 0;
        clock.Seconds = m_seconds.Checked();
    }

private:
    TV16Combo& m_format = AddComboRow("时间制", FirstRowTop, "24 小时制|12 小时制");
    TV16CheckBox& m_seconds = AddCheckRow("显示秒数", FirstRowTop + RowPitch);
};

// Shows a duration in milliseconds as whole minutes. Since that loses the seconds, the card writes
// the duration back only after the minutes were edited.
class TTimerCard : public TEditorCard {
public:
    explicit TTimerCard(TWinControl& parent) : TEditorCard(parent, "计时设置", 80)
    {
        AddCaption("分钟", m_minutes.Parent()->DesignBounds());
        m_minutes.SetName("ClockMinutes");
        m_minutes.OnChange = [this] { m_minutesChosen = true; };
    }

    bool BelongsTo(int style) const override { return IsTimer(style); }

    void Load(const TClockInstance& clock) override
    {
        // The division drops the rest: 90,000 ms shows as 1 minute.
        m_minutes.SetValue(static_cast<int>(clock.Duration / MsPerMinute));
        // Cleared after SetValue, so that a change notification from filling the input would not
        // count as an edit.
        m_minutesChosen = false;
    }

    void ApplyTo(TClockInstance& clock) const override
    {
        // Without the test, a loaded 90,000 ms would come back as 60,000 although nobody touched
        // the input. The minutes are widened first, so the product is computed in 64 bits.
        if (m_minutesChosen) // The clock dialog can also set seconds.
            clock.Duration = int64_t{m_minutes.Value()} * MsPerMinute;
    }

private:
    TSpinEdit& m_minutes = AddSpinCard(*this, 1, 1, MaxTimerMinutes, InputLeft, 34, InputWidth);
    bool m_minutesChosen = false;
};

// Creates the rows for the largest world clock once; Load then shows as many as the template has
// zones and fits the card's height to them.
class TCitiesCard : public TEditorCard {
public:
    explicit TCitiesCard(TWinControl& parent) : TEditorCard(parent, "城市设置", 0)
    {
        for (int i = 0; i < MaxClockCities; ++i) {
            m_cities[i] = &Add<TKeyCombo>(Box(InputLeft, 34 + RowPitch * i, InputWidth, V16::InputHeight),
                                          ClockZoneKeys, ClockZoneCities, Notifier());
            m_captions[i] = &AddCaption(Format("城市 {}", i + 1), m_cities[i]->DesignBounds());
            m_cities[i]->SetName(Format("ClockCity{}", i));
        }
    }

    bool BelongsTo(int style) const override { return WorldClockZoneCount(style) > 0; }

    void Load(const TClockInstance& clock) override
    {
        const int count = WorldClockZoneCount(clock.Template);
        for (int i = 0; i < MaxClockCities; ++i) {
            // Hidden rows are filled as well, because ApplyTo writes all the zones back. A
            // two-city clock thus carries its further zones through an edit instead of getting
            // blank ones.
            m_cities[i]->SetKey(clock.Zones[i]);
            m_cities[i]->SetVisible(i < count);
            m_captions[i]->SetVisible(i < count);
        }
        SetDesignHeight(40 + RowPitch * count);
    }

    void ApplyTo(TClockInstance& clock) const override
    {
        // The count follows from the template, not from the inputs: ThreeCities gives 3.
        clock.Cities = WorldClockZoneCount(clock.Template);
        for (int i = 0; i < MaxClockCities; ++i)
            clock.Zones[i] = m_cities[i]->Key();
    }

private:
    std::array<TLabel*, MaxClockCities> m_captions{};
    std::array<TKeyCombo*, MaxClockCities> m_cities{};
};

// Keeps its inputs in a table of rows, since the work templates differ in which ones they need.
// The constructor creates each control at top 0, and Load stacks the rows that the clock's
// template shows, so positions are final only after a Load.
class TWorkCard : public TEditorCard {
public:
    explicit TWorkCard(TWinControl& parent) : TEditorCard(parent, "工作与收入", 0)
    {
        m_inputs.Start = &AddEditRow("开始时间", "ClockWorkStart");
        m_inputs.End = &AddEditRow("结束时间", "ClockWorkEnd");
        m_inputs.LunchStart = &AddEditRow("午休开始", "ClockWorkLunchAt", HasLunchBreak);
        // A spin input, so it is made here and registered through AddRow directly; AddEditRow
        // would create a plain edit.
        m_inputs.RestMinutes = &AddSpinCard(*this, 0, 0, MinutesPerDay - 1, InputLeft, 0, InputWidth);
        AddRow("休息分钟", *m_inputs.RestMinutes, "ClockWorkLunch", HasLunchBreak);
        m_inputs.Pay = &AddEditRow("每日工资", "ClockWorkPay", HasDailyPay);

        m_inputs.WorkDays = &AddWorkDaysGroup(*this, Box(8, 0, FullWidth, 100));
        // The group is its own frame and has no caption. It is 100 high, so a row height of 115
        // leaves 15 before the next row.
        m_rows.push_back({.Frame = m_inputs.WorkDays, .Height = 115});

        // Each entry pairs an edit with the member of TClockInstance that it stands for, so a
        // further text needs only one more entry here.
        auto& texts = m_inputs.Texts;
        texts.emplace_back(&AddEditRow("开始标签", "ClockWorkStartLabel"), &TClockInstance::StartLabel);
        texts.emplace_back(&AddEditRow("结束标签", "ClockWorkEndLabel"), &TClockInstance::EndLabel);
        texts.emplace_back(&AddEditRow("收入标签", "ClockWorkIncomeLabel"), &TClockInstance::IncomeLabel);
        texts.emplace_back(&AddEditRow("金额前缀", "ClockWorkCurrency"), &TClockInstance::Currency);
        texts.emplace_back(&AddEditRow("标题", "ClockWorkTitle"), &TClockInstance::Title);

        auto& name = AddEditCard(*this, "", 8, 0, FullWidth);
        name.SetHint("实例名称");
        name.SetTextHint(name.Hint());
        // The hint inside the input replaces a caption, so the row's Caption stays null and Load
        // skips it.
        m_rows.push_back({.Frame = name.Parent()});
        texts.emplace_back(&name, &TClockInstance::Name);
    }

    bool BelongsTo(int style) const override { return IsWorkDayTemplate(style); }

    void Load(const TClockInstance& clock) override
    {
        m_inputs.Load(clock);
        int top = FirstRowTop;
        // A hidden row adds nothing to top, so later rows close the gap. With both lunch rows and
        // the pay hidden, the work days move up to FirstRowTop + 2 * RowPitch, where the lunch
        // start would have been.
        for (const TRow& row : m_rows) {
            const bool shown = row.ShownFor(clock.Template);
            PlaceRowPart(*row.Frame, top, shown);
            if (row.Caption)
                PlaceRowPart(*row.Caption, top, shown);
            top += shown ? row.Height : 0;
        }
        SetDesignHeight(top + 5);
    }

    void ApplyTo(TClockInstance& clock) const override { m_inputs.ApplyTo(clock, "请输入有效的每日工资"); }

private:
    static constexpr int FullWidth = EditorCardWidth - 16;

    using TStyleTest = bool (*)(int style);
    // Frame is what moves: for an input, the control around it. A row without a test of its own
    // shows for all work day templates, and thus whenever the card belongs to the template.
    struct TRow {
        TControl* Frame;
        TLabel* Caption = nullptr;
        TStyleTest ShownFor = IsWorkDayTemplate;
        int Height = RowPitch;
    };

    static void PlaceRowPart(TControl& control, int top, bool shown)
    {
        control.SetVisible(shown);
        SetDesignTop(control, top);
    }

    // The caption is created from the frame's bounds; later only its top changes, together with
    // the frame's.
    void AddRow(const std::string& caption, TEdit& input, const std::string& name, TStyleTest shownFor)
    {
        input.SetName(name);
        m_rows.push_back({input.Parent(), &AddCaption(caption, input.Parent()->DesignBounds()), shownFor});
    }

    TEdit& AddEditRow(const std::string& caption, const std::string& name, TStyleTest shownFor = IsWorkDayTemplate)
    {
        auto& edit = AddEditCard(*this, "", InputLeft, 0, InputWidth);
        AddRow(caption, edit, name, shownFor);
        return edit;
    }

    TWorkDayInputs m_inputs;
    // In order from top to bottom, which is the order of the calls in the constructor.
    std::vector<TRow> m_rows;
};

} // namespace

std::vector<TEditorCard*> AddTemplateCards(TWinControl& parent, const TDesktopCard& desktop)
{
    return {&parent.Add<TZoneCard>({}),  &parent.Add<TDialCard>({}, desktop), &parent.Add<TTimeFormatCard>({}),
            &parent.Add<TTimerCard>({}), &parent.Add<TCitiesCard>({}),        &parent.Add<TWorkCard>({})};
}
