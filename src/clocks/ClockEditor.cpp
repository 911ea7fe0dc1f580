/*
 * Shows one clock in the editor column and turns the inputs of its cards back into a clock. Only
 * the clock's id is kept, so the instance is looked up again at each use and may be gone by then.
 * Load fills the cards that suit the template and restacks the column; Edited runs the same choice
 * of cards over a copy, and both Apply and the preview go through it. A card's OnChange only
 * repaints the preview, while the clock itself is written in Apply.
 */
#include "clocks/ClockEditor.h"

#include "clocks/WidgetRenderer.h"
#include "platform/Errors.h"

namespace {

constexpr int Margin = 8;
// 185 - 2 * 8 = 169, so content ends at 177, which is also where the reset button ends: 96 + 81.
constexpr int ContentWidth = EditorCardWidth - 2 * Margin;
constexpr int ButtonRowHeight = V16::InputHeight + Margin;
constexpr int PreviewTop = 32;

} // namespace

TClockEditor::TClockEditor(TWinControl& parent, const TClockCollection& clocks)
    : TV16ScrollBox(parent), m_clocks(clocks), m_previewCard(Add<TV16Card>({})),
      m_previewTitle(AddPageLabel(m_previewCard, "", Margin, Margin, ContentWidth)),
      m_preview(m_previewCard.Add<TPaintBox>({})),
      m_startButton(AddPageButton(m_previewCard, "", Margin, 0, 82, [this] { Fire(OnStartOrPause); })),
      m_resetButton(AddPageButton(m_previewCard, "复位", 96, 0, 81, [this] { Fire(OnReset); })),
      m_desktopCard(Add<TDesktopCard>({})),
      m_addSameButton(AddPageButton(*this, "添加同款时钟", 0, 0, 98, [this] { Fire(OnDuplicate); })),
      m_deleteButton(AddPageButton(*this, "删除实例", 105, 0, 80, [this] { Fire(OnDelete); })),
      m_cards(AddTemplateCards(*this, m_desktopCard))
{
    SetBottomPadding(Margin);
    m_previewTitle.SetFontBold(true);
    m_preview.OnPaint = [this](TCanvas& canvas) { PaintPreview(canvas); };
    m_startButton.SetName("ClockStart");
    m_resetButton.SetName("ClockReset");
    m_addSameButton.SetName("ClockDuplicate");
    m_deleteButton.SetName("ClockDelete");
    // Goes first because LayoutEditor stacks the cards in this order and puts the duplicate and
    // delete buttons right below the desktop card.
    m_cards.insert(m_cards.begin(), &m_desktopCard);
    for (TEditorCard* card : m_cards)
        card->OnChange = [this] { m_preview.Invalidate(); };
    // Replaces the notifier that AddCheckRow installed, so this switch reaches the editor's owner
    // and no longer fires the card's OnChange.
    m_desktopCard.EnabledCheck.OnChange = [this] { Fire(OnEnabledChange); };
}

void TClockEditor::Load(const TClockInstance* clock)
{
    m_id = clock ? clock->Id : "";
    ScrollTo(0);
    SetEnabled(clock != nullptr);
    m_previewTitle.SetText(clock ? m_clocks.GetTemplate(clock->Template).Name + " · 实时预览" : "");
    if (clock) {
        for (TEditorCard* card : m_cards) {
            card->SetVisible(card->BelongsTo(clock->Template));
            if (card->Visible())
                card->Load(*clock);
        }
        // Has to follow the loop: stacking reads each card's visibility and its height, which
        // holds for the clock last loaded.
        LayoutEditor(clock->Template);
    }
    Refresh();
}

void TClockEditor::Apply() const
{
    // Edited gets a copy, so when a card throws, the assignment is never reached and the clock
    // keeps its old settings.
    if (TClockInstance* clock = Clock())
        *clock = Edited(*clock);
}

void TClockEditor::Refresh()
{
    const TClockInstance* clock = Clock();
    m_startButton.SetText(clock && clock->Running ? "暂停" : "开始");
    m_preview.Invalidate();
}

TClockInstance TClockEditor::Edited(TClockInstance clock) const
{
    for (const TEditorCard* card : m_cards) {
        if (card->BelongsTo(clock.Template))
            card->ApplyTo(clock);
    }
    return clock;
}

void TClockEditor::PaintPreview(TCanvas& canvas) const
{
    if (!Clock())
        return;
    TClockInstance shown = *Clock();
    try {
        shown = Edited(shown);
    } catch (const EUserError&) {
        // The user is in the middle of typing; until that makes sense, the clock is shown as it was.
    }
    TClockPainter::Render(canvas, m_preview.ClientRect(), shown, NowUtc(), TClockPaintMode::Preview, Dpi());
}

// Stacks everything from the top down in design units. With a preview 100 high, it spans 32 to 132
// and belowPreview is 140; the preview card ends there, or one button row lower for a stopwatch or
// timer.
void TClockEditor::LayoutEditor(int style)
{
    int top = 0;
    const auto stack = [&top](TControl& card, int height) {
        card.SetBounds(Box(0, top, EditorCardWidth, height));
        top += height + Margin;
    };

    m_preview.SetBounds(Box(Margin, PreviewTop, ContentWidth, ClockPreviewHeight(style)));
    const int belowPreview = m_preview.DesignBounds().Bottom + Margin;
    for (TControl* button : {&m_startButton, &m_resetButton}) {
        button->SetVisible(IsStopwatchOrTimer(style));
        SetDesignTop(*button, belowPreview);
    }
    stack(m_previewCard, belowPreview + (IsStopwatchOrTimer(style) ? ButtonRowHeight : 0));

    for (TEditorCard* card : m_cards) {
        if (card->Visible())
            stack(*card, card->DesignHeight());
        if (card == &m_desktopCard) {
            SetDesignTop(m_addSameButton, top);
            SetDesignTop(m_deleteButton, top);
            top += ButtonRowHeight;
        }
    }
}
