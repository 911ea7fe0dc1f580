/*
 * Builds rounded cards, plain ones for groups of rows and ones that frame an input. The Add
 * functions for inputs share AddInputCard, which puts the input inside a TV16Card and ties the
 * card's highlight to the input's focus. The number inputs offer each message to
 * ForwardWheelToScrollBox before they handle it themselves, and TV16NumberEdit checks its text
 * only when ReadValue is called.
 */
#include "uikit/V16Card.h"

#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "uikit/V16Style.h"

namespace {

template <class TInput, class... TArguments>
TInput& AddInputCard(TWinControl& parent, TPoint at, int width, TSize inset, const TArguments&... arguments)
{
    auto& card = parent.Add<TV16Card>(Box(at, {width, V16::InputHeight}));
    card.InputCard = true;
    card.Radius = V16::InputRadius;
    // The inset is taken off each side: with EditInset, a card 200 wide holds an input 182 wide
    // and 12 less high than the card. The remaining arguments go to the input's constructor.
    auto& input =
        card.Add<TInput>(Box(0, 0, width, V16::InputHeight).Inflated(-inset.Width, -inset.Height), arguments...);
    input.SetAnchors({.Right = true});
    card.SetCursor(IDC_IBEAM);
    // The input does not cover the card's rim, so a click there has to pass the focus on.
    card.OnMouseDown = [&input](const TMouseEvent&) { input.SetFocus(); };
    input.OnEnter = [&card] { card.SetHighlighted(true); };
    input.OnExit = [&card] { card.SetHighlighted(false); };
    return input;
}

constexpr TSize EditInset{9, 6};
constexpr TSize SpinInset{8, 5};

} // namespace

TV16Card::TV16Card(TWinControl& parent) : TPanel(parent)
{
    SetColor(White);
}

void TV16Card::SetHighlighted(bool highlighted)
{
    if (std::exchange(m_highlighted, highlighted) != highlighted)
        Invalidate();
}

void TV16Card::Paint(TCanvas& canvas)
{
    const TColor border = m_highlighted ? V16::Accent : InputCard ? V16::InputBorder : V16::CardBorder;
    // Highlighting also fills a plain card, but an input card changes only its border, so the fill
    // around the input stays the same.
    DrawControlBody(canvas, *this, Radius, m_highlighted && !InputCard ? V16::HoverFill : Color(), border);
    Fire(OnPaint, canvas);
}

TV16SpinEdit::TV16SpinEdit(TWinControl& parent, int value, int minValue, int maxValue)
    : TSpinEdit(parent, value, minValue, maxValue)
{
    MarkWindow(V16::StyleProperty);
}

LRESULT TV16SpinEdit::WndProc(const TMessage& message)
{
    // A message that was forwarded stops here, so the wheel scrolls the box and does not step the
    // value.
    return ForwardWheelToScrollBox(*this, message) ? 0 : TSpinEdit::WndProc(message);
}

TV16NumberEdit::TV16NumberEdit(TWinControl& parent, int value, int minValue, int maxValue)
    : TEdit(parent, std::to_string(value)), m_minValue(minValue), m_maxValue(maxValue)
{
    SetWindowStyle(ES_NUMBER, true);
}

int TV16NumberEdit::ReadValue() const
{
    // ES_NUMBER blocks typed letters but not pasted ones, and the text may be empty, so it is
    // parsed in full here. The limits are inclusive: for 1 to 60, both 1 and 60 pass and 61
    // throws.
    const auto value = ParseInt(Trim(Text()));
    if (!value)
        throw EUserError("请输入整数");
    if (*value < m_minValue || *value > m_maxValue)
        throw EUserError(Format("数值范围为 {} 到 {}", m_minValue, m_maxValue));
    return *value;
}

LRESULT TV16NumberEdit::WndProc(const TMessage& message)
{
    return ForwardWheelToScrollBox(*this, message) ? 0 : TEdit::WndProc(message);
}

TV16Card& AddCard(TWinControl& parent, const TRect& bounds, const std::string& title)
{
    auto& card = parent.Add<TV16Card>(bounds);
    if (!title.empty()) {
        auto& label = card.Add<TLabel>(Box(13, 11, bounds.Width() - 24, 20), title);
        label.SetFontBold(true);
        label.SetFontColor(V16::Text);
    }
    return card;
}

TShape& AddDivider(TWinControl& parent, int top, int width)
{
    return parent.Add<TShape>(Box(12, top, width - 24, 1), Rgb(0xF0F2F5));
}

TEdit& AddEditCard(TWinControl& parent, const std::string& text, int left, int top, int width)
{
    return AddInputCard<TEdit>(parent, {left, top}, width, EditInset, text);
}

TV16SpinEdit& AddSpinCard(TWinControl& parent, int value, int minValue, int maxValue, int left, int top, int width)
{
    return AddInputCard<TV16SpinEdit>(parent, {left, top}, width, SpinInset, value, minValue, maxValue);
}

TV16NumberEdit& AddNumberCard(TWinControl& parent, int value, int minValue, int maxValue, int left, int top, int width)
{
    return AddInputCard<TV16NumberEdit>(parent, {left, top}, width, EditInset, value, minValue, maxValue);
}
