/*
 * Paints a button entirely from its state. Paint gets the colours from CurrentLook, draws the body
 * and then the focus ring, the glyph or caption and the swatch over it. The setters and
 * HoverChanged invalidate the button, so the look is worked out afresh at each paint and no
 * colours are kept.
 */
#include "uikit/V16Button.h"

namespace {

constexpr V16::TLook NormalLook{White, V16::InputBorder, Rgb(0x40506A)};
constexpr V16::TLook DarkLook{Rgb(0x1B2A37), Rgb(0x344858), Rgb(0xE8F0F8)};
constexpr V16::TLook SelectedLook{V16::SelectedFill, V16::SelectedBorder, V16::SelectedText};
constexpr V16::TLook HoveredCrossLook{Rgb(0xDE3739), Rgb(0xDE3739), White};
constexpr V16::TLook PrimaryLook{V16::Accent, V16::Accent, White};
constexpr V16::TLook HoveredPrimaryLook{Rgb(0x2864D8), Rgb(0x2864D8), White};
constexpr V16::TLook DisabledLook{Rgb(0xF5F8FA), V16::CardBorder, V16::DisabledText};
constexpr TColor DarkHoverFill = Rgb(0x243849);
constexpr TColor SwatchBorder = Rgb(0xAAB7C2);

} // namespace

TV16Button::TV16Button(TWinControl& parent, const std::string& caption, TNotifyEvent onClick)
    : TButton(parent, caption, std::move(onClick), BS_OWNERDRAW) // So that the native look never flashes through.
{
    MarkWindow(V16::StyleProperty);
    SetColor(White);
}

void TV16Button::SetPrimary(bool primary)
{
    m_primary = primary;
    Invalidate();
}

void TV16Button::SetSelected(bool selected)
{
    m_selected = selected;
    Invalidate();
}

void TV16Button::SetGlyph(TButtonGlyph glyph)
{
    m_glyph = glyph;
    Invalidate();
}

void TV16Button::Paint(TCanvas& canvas)
{
    const auto look = CurrentLook();
    DrawControlBody(canvas, *this, V16::InputRadius, look.Fill, look.Border);
    if (Focused()) // An accent ring would not show on an accent fill.
        canvas.SmoothRoundRect({2, 2, Width() - 3, Height() - 3}, 2 * Scale(V16::InputRadius), NoFill,
                               m_primary ? V16::SelectedBorder : V16::Accent);
    // A glyph replaces the caption, which is then not drawn even if Text() holds one.
    if (m_glyph != TButtonGlyph::None) {
        PaintGlyph(canvas, look.Text);
    } else {
        const int padding = CaptionAlignment == TTextAlignment::Center ? 0 : Scale(8);
        DrawControlText(canvas, Text(), ClientRect().Inflated(-padding, 0), look.Text,
                        AlignmentFormat(CaptionAlignment));
    }
    // Drawn last, over the caption, up to 4 pixels from the edges; the colour is the white set by
    // the constructor until the owner sets another.
    if (ColorSwatch)
        canvas.Rectangle(ClientRect().Inflated(-4), Color(), TPen{SwatchBorder});
}

void TV16Button::HoverChanged()
{
    Invalidate();
}

// The first case that applies wins: disabled, primary, hovered cross, then selected, dark or
// normal. A disabled primary button therefore looks disabled, and Flat changes only the disabled
// and normal looks.
V16::TLook TV16Button::CurrentLook() const
{
    const auto flattened = [this](V16::TLook look) {
        return Flat ? V16::TLook{ParentBackColor(*this), ParentBackColor(*this), look.Text} : look;
    };
    if (!Enabled())
        return flattened(DisabledLook);
    if (m_primary)
        return Hovered() ? HoveredPrimaryLook : PrimaryLook;
    if (m_glyph == TButtonGlyph::Cross && Hovered())
        return HoveredCrossLook;
    auto look = m_selected ? SelectedLook : Dark ? DarkLook : flattened(NormalLook);
    // Only the fill changes, so a hovered flat button keeps the parent's colour as its border, and
    // a selected dark one gets DarkHoverFill with the selected border and text.
    if (Hovered())
        look.Fill = Dark ? DarkHoverFill : V16::HoverFill;
    return look;
}

void TV16Button::PaintGlyph(TCanvas& canvas, TColor color) const
{
    const TPen pen{color, Scale(1)};
    const auto [x, y] = ClientRect().Center();
    const int half = Scale(5);
    if (m_glyph == TButtonGlyph::Minus) {
        canvas.Line({x - half, y}, {x + half + 1, y}, pen);
    } else {
        canvas.Line({x - half, y - half}, {x + half + 1, y + half + 1}, pen);
        canvas.Line({x - half, y + half}, {x + half + 1, y - half - 1}, pen);
    }
}
