/*
 * Shows clock styles and clocks as cards in two columns. ListClockChoices decides what is offered
 * and in which order, and Fill hands the choices to the cards by index, adding cards when there
 * are too few and hiding the surplus. A card keeps its choice by id and looks the clock up in the
 * working copy whenever it is presented or painted, so it holds no pointer that could outlive the
 * clock. Clicks and switches go back through the list's events.
 */
#include "clocks/ClockCardList.h"

#include "clocks/WidgetRenderer.h"
#include "platform/Format.h"
#include "uikit/V16Card.h"
#include "uikit/V16CheckBox.h"

namespace {

constexpr int Columns = 2;
constexpr int CardWidth = 172;
constexpr int Gap = 5;
constexpr int NameHeight = 23;

// The first match wins, so a dial face counts as one whatever else holds for its style.
TClockFilter CategoryOf(int style)
{
    if (IsDialFace(style))
        return TClockFilter::DialFaces;
    if (IsWorkDayTemplate(style))
        return TClockFilter::WorkDay;
    if (IsStopwatchOrTimer(style))
        return TClockFilter::Timing;
    return WorldClockZoneCount(style) > 0 ? TClockFilter::World : TClockFilter::Plain;
}

int CardHeight(int style)
{
    return Gap + ClockDesignSize(style).Height + NameHeight + Gap;
}

} // namespace

std::vector<TClockChoice> ListClockChoices(const TClockWorkingCopy& clocks, TClockFilter filter)
{
    std::vector<TClockChoice> choices;
    const auto offer = [&](int style, const TClockInstance* clock) {
        // The filter for enabled clocks looks at the clock alone, so a style without one is not
        // offered there.
        const bool shown = filter == TClockFilter::Enabled ? clock && clock->Enabled
                                                           : filter == TClockFilter::All || filter == CategoryOf(style);
        if (shown)
            choices.push_back({style, clock ? clock->Id : ""});
    };
    for (int style = 0; style < ClockTemplate::Count; ++style)
        offer(style, clocks.FindByTemplate(style));
    // The first clock of a style was offered by the loop above; skipping it here keeps it from
    // appearing twice.
    for (const auto& clock : clocks.Clocks().Instances()) {
        if (clock.get() != clocks.FindByTemplate(clock->Template))
            offer(clock->Template, clock.get());
    }
    return choices;
}

class TClockCardList::TCard : public TV16Card {
public:
    TCard(TWinControl& parent, TClockCardList& list)
        : TV16Card(parent), Picture(Add<TPaintBox>({})), m_clocks(list.m_clocks), m_name(Add<TLabel>({}, "")),
          m_switch(Add<TV16CheckBox>(Box(149, 6, 18, 18), ""))
    {
        Picture.OnPaint = [this](TCanvas& canvas) { PaintClock(canvas); };
        m_name.SetFontHeight(11);
        m_name.Alignment = TTextAlignment::Center;
        m_name.CenterVertically = true;
        // The choice is read when the event fires, so a card used again reports its present clock
        // without new handlers.
        OnClick = [this, &list] { Fire(list.OnSelect, m_choice); };
        m_switch.OnChange = [this, &list] { Fire(list.OnSwitch, m_choice, m_switch.Checked()); };
    }

    void Present(const TClockChoice& choice, TPoint at, bool selected)
    {
        m_choice = choice;
        const TClockInstance* clock = m_clocks.Clocks().Find(choice.Id);
        SetBounds(Box(at, {CardWidth, CardHeight(choice.Template)}));
        Picture.SetBounds(Box(Gap, Gap, CardWidth - 2 * Gap, ClockDesignSize(choice.Template).Height));
        m_name.SetBounds(Box(Gap, Picture.DesignBounds().Bottom, CardWidth - 2 * Gap, NameHeight));
        m_name.SetText(m_clocks.Clocks().GetTemplate(choice.Template).Name);
        m_switch.SetChecked(clock && clock->Enabled);
        SetHighlighted(selected);
        // The bounds may be the same as before while the clock is another, so a repaint must be
        // asked for.
        Picture.Invalidate();
        Show();
    }

    TPaintBox& Picture;

private:
    void PaintClock(TCanvas& canvas) const
    {
        const TClockInstance* clock = m_clocks.Clocks().Find(m_choice.Id);
        // A style without a clock is shown by a sample made for this one painting.
        TClockPainter::Render(canvas, Picture.ClientRect(), clock ? *clock : m_clocks.MakeClock(m_choice.Template),
                              NowUtc(), TClockPaintMode::Card, Dpi());
    }

    const TClockWorkingCopy& m_clocks;
    TClockChoice m_choice;
    TLabel& m_name;
    TV16CheckBox& m_switch;
};

TClockCardList::TClockCardList(TWinControl& parent, const TClockWorkingCopy& clocks)
    : TV16ScrollBox(parent), m_clocks(clocks)
{
    SetBottomPadding(0);
}

void TClockCardList::Fill(TClockFilter filter, std::string_view selectedId)
{
    const auto choices = ListClockChoices(m_clocks, filter);
    while (m_cards.size() < choices.size()) {
        m_cards.push_back(&Add<TCard>({}, *this));
        // The number is the card's index, so the first is ClockCard0.
        m_cards.back()->SetName(Format("ClockCard{}", m_cards.size() - 1));
    }
    for (size_t i = choices.size(); i < m_cards.size(); ++i)
        m_cards[i]->Hide();

    // A row is as high as its taller card. With cards of 133 and 100 the next row starts at 133 +
    // 5 = 138, and the exchange resets the height for it.
    int top = 0, rowHeight = 0;
    for (int i = 0; i < std::ssize(choices); ++i) {
        const TClockChoice& choice = choices[i];
        const int column = i % Columns;
        // An empty id is ruled out first: with nothing selected, it would equal the selected id
        // and highlight the styles that have no clock.
        m_cards[i]->Present(choice, {column * (CardWidth + Gap), top}, !choice.Id.empty() && choice.Id == selectedId);
        rowHeight = std::max(rowHeight, CardHeight(choice.Template));
        if (column == Columns - 1)
            top += std::exchange(rowHeight, 0) + Gap;
    }
}

void TClockCardList::InvalidateClocks()
{
    for (TCard* card : m_cards)
        card->Picture.Invalidate();
}
