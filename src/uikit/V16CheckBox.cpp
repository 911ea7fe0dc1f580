/*
 * Draws check boxes, as a square or as a switch, and lays out a framed group of them. Both shapes
 * go through DrawSupersampled: they are drawn large in fixed coordinates and shrunk to the scaled
 * size, which smooths their edges. TCheckGroup makes the boxes in its constructor, places them in
 * a grid when it is resized, and exchanges their states as a bit mask in item order.
 */
#include "uikit/V16CheckBox.h"

#include "uikit/V16Style.h"

namespace {

constexpr int SquareSize = 13;
constexpr TSize SwitchSize{34, 20};

struct TSquareLook {
    TColor Fill, Border;
};

TSquareLook SquareLook(bool checked, bool hovered, bool enabled)
{
    if (!enabled)
        return {checked ? Rgb(0xB6C5D9) : Rgb(0xF0F0F0), Rgb(0xB6B6B6)};
    if (checked)
        return hovered ? TSquareLook{Rgb(0x2E67D8), Rgb(0x2E67D8)} : TSquareLook{V16::Accent, V16::Accent};
    return {White, hovered ? Rgb(0x4F4F4F) : Rgb(0x767676)};
}

// Draws on a bitmap four times the design size, and reduces it into rect.
void DrawSupersampled(TCanvas& target, const TRect& rect, TSize design, TColor background,
                      const std::function<void(TCanvas&)>& draw)
{
    // The size does not depend on the display scale, so draw can use constants: the switch is
    // drawn at 136 by 80, and at 150% StretchDraw reduces it to 51 by 30.
    TBitmap large{design.Width * Supersampling, design.Height * Supersampling};
    TCanvas canvas{large};
    // The corners outside the round shape keep this colour and blend with it when reduced, so it
    // has to match what surrounds the control.
    canvas.FillRect(large.Bounds(), background);
    draw(canvas);
    target.StretchDraw(rect, large);
}

} // namespace

TV16CheckBox::TV16CheckBox(TWinControl& parent, const std::string& caption) : TCheckBox(parent, caption)
{
    MarkWindow(V16::StyleProperty);
}

void TV16CheckBox::Paint(TCanvas& canvas)
{
    canvas.FillRect(ClientRect(), ParentBackColor(*this));
    SwitchStyle ? PaintSwitch(canvas) : PaintSquare(canvas);
}

void TV16CheckBox::HoverChanged()
{
    Invalidate();
}

void TV16CheckBox::PaintSwitch(TCanvas& canvas) const
{
    const TRect rect = CenteredIn(ClientRect(), {Scale(SwitchSize.Width), Scale(SwitchSize.Height)});
    const TColor track = !Enabled() ? Rgb(0xD8DEE5) : Checked() ? V16::Accent : Rgb(0xC4CDD6);
    DrawSupersampled(canvas, rect, SwitchSize, ParentBackColor(*this), [&](TCanvas& large) {
        large.RoundRect({0, 0, 136, 80}, 80, track, NoOutline);
        // The knob is 64 wide with a margin of 8: it spans 8 to 72 when off and 64 to 128 when on,
        // out of 136.
        large.Ellipse(Box(Checked() ? 64 : 8, 8, 64, 64), White, NoOutline);
    });
    if (Focused())
        canvas.SmoothRoundRect(rect.Inflated(2), Scale(22), NoFill, V16::Accent);
}

void TV16CheckBox::PaintSquare(TCanvas& canvas) const
{
    const auto caption = Text();
    const int size = Scale(SquareSize);
    const TRect square = Box(caption.empty() ? (Width() - size) / 2 : 0, (Height() - size) / 2, size, size);
    const auto look = SquareLook(Checked(), Hovered(), Enabled());
    DrawSupersampled(canvas, square, {SquareSize, SquareSize}, ParentBackColor(*this), [&](TCanvas& large) {
        // 13 times 4 gives 52; an outline 4 wide centred on 2 and 50 just fills that, and shrinks
        // to one design pixel.
        large.RoundRect({2, 2, 50, 50}, 8, look.Fill, TPen{look.Border, 4});
        if (Checked())
            large.Polyline({{12, 26}, {22, 35}, {40, 16}}, {White, 7});
    });
    DrawControlText(canvas, caption, {square.Right + Scale(6), 0, Width(), Height()},
                    Enabled() ? V16::Text : V16::DisabledText);
    if (Focused() && ShowsFocusCues())
        canvas.SmoothRoundRect(square.Inflated(2), 6, NoFill, V16::Accent);
}

TCheckGroup::TCheckGroup(TWinControl& parent, const std::string& caption, const std::vector<std::string>& items,
                         int columns)
    : TPanel(parent), m_columns(columns)
{
    SetText(caption);
    for (const auto& item : items) {
        auto& box = Add<TV16CheckBox>({}, item);
        box.OnChange = [this] { Fire(OnChange); };
        m_boxes.push_back(&box);
    }
}

int TCheckGroup::CheckedMask() const
{
    // Bit i stands for item i: with items 0 and 2 checked, the mask is 1 + 4 = 5.
    int mask = 0;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        mask |= m_boxes[i]->Checked() << i;
    return mask;
}

void TCheckGroup::SetCheckedMask(int mask)
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->SetChecked(mask >> i & 1);
}

void TCheckGroup::Paint(TCanvas& canvas)
{
    canvas.FillRect(ClientRect(), Color());
    // The frame starts halfway down the caption, so its top line runs behind the text; the fill
    // below clears a gap for it.
    canvas.SmoothRoundRect({0, CaptionHeight() / 2, Width(), Height()}, 2 * Scale(V16::InputRadius), NoFill,
                           V16::InputBorder);
    if (const auto caption = Text(); !caption.empty()) {
        const TRect label = Box(Scale(8), 0, canvas.TextSize(caption).Width + Scale(8), CaptionHeight());
        canvas.FillRect(label, Color());
        DrawControlText(canvas, caption, label, V16::Text, DT_CENTER);
    }
}

void TCheckGroup::Resized()
{
    const TRect area{Scale(12), CaptionHeight() + Scale(2), Width() - Scale(4), Height() - Scale(4)};
    const int count = static_cast<int>(m_boxes.size());
    // Rows are rounded up: 5 items in 2 columns give (5 + 1) / 2 = 3. Without items the quotient
    // is 0, and max keeps the height from being divided by it.
    const TSize cell{area.Width() / m_columns, area.Height() / std::max(1, (count + m_columns - 1) / m_columns)};
    for (int i = 0; i < count; ++i)
        m_boxes[i]->SetPixelBounds(
            Box(area.TopLeft() + TPoint{i % m_columns * cell.Width, i / m_columns * cell.Height}, cell));
    TPanel::Resized();
}

int TCheckGroup::CaptionHeight() const
{
    return Text().empty() ? 0 : Scale(18);
}
