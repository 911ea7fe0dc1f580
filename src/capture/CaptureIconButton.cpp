/*
 * Paints a tool button in one of two looks, picked by ToolbarStyle at each paint. Both get their
 * body from BodyColor, which weighs hover, press and enabled state, and then lay the icon and
 * caption over it. The toolbar look sizes its parts through Measure, while the tile look works
 * from Height directly.
 */
#include "capture/CaptureIconButton.h"

#include "capture/SmoothDrawing.h"

namespace {

constexpr TColor ActiveBody = Rgb(0x477CBA);
constexpr TColor ClosingBody = Rgb(0xC43C45);
constexpr TColor BrightInk = Rgb(0xE7EDF4);
constexpr TColor DisabledToolbarInk = Rgb(0x7B8692);
constexpr TColor DisabledTileInk = Rgb(0x576875);
constexpr TColor RecordingRed = Rgb(0xF04C50);

constexpr int ToolbarIconSize = 17;

} // namespace

void TCaptureIconButton::SetIconId(TCaptureIconId icon)
{
    // The exchange returns the old icon, so setting the same one again causes no repaint.
    if (std::exchange(m_icon, icon) != icon)
        Invalidate();
}

void TCaptureIconButton::SetAccentColor(std::optional<TColor> color)
{
    if (std::exchange(m_accentColor, color) != color)
        Invalidate();
}

void TCaptureIconButton::Paint(TCanvas& canvas)
{
    ToolbarStyle ? PaintToolbarStyle(canvas) : PaintTileStyle(canvas);
}

void TCaptureIconButton::PaintToolbarStyle(TCanvas& canvas) const
{
    // The rounded body leaves the corners free, so they need the bar's colour first.
    canvas.FillRect(ClientRect(), CaptureLook::Toolbar);
    canvas.RoundRect(ClientRect(), std::max(2, Measure(6)), BodyColor(CaptureLook::Toolbar), NoOutline);
    const TColor ink = Enabled() ? BrightInk : DisabledToolbarInk;
    const int size = Measure(ToolbarIconSize);
    if (Swatch)
        FillSmoothEllipse(canvas, ClientRect(), FontColor());
    else if (IconWithCaption)
        PaintIconWithCaption(canvas, ink);
    else
        DrawCaptureIcon(canvas, CenteredIn(ClientRect(), {size, size}), m_icon, ink);
}

void TCaptureIconButton::PaintIconWithCaption(TCanvas& canvas, TColor color) const
{
    constexpr int FontHeight = 13, Margin = 6, Gap = 5, MarkSize = 9;
    const bool captionOnly = m_icon == TCaptureIconId::None;
    // One byte of 0x80 or more, as in any UTF-8 text beyond ASCII, moves the whole caption to the
    // interface font.
    const bool ascii = std::ranges::all_of(Text(), [](unsigned char byte) { return byte < 0x80; });
    canvas.SetFont({.Name = ascii && !captionOnly ? "Segoe UI" : InterfaceFontName,
                    .Height = Measure(FontHeight),
                    .Quality = ANTIALIASED_QUALITY});
    if (captionOnly)
        return canvas.Text(ClientRect(), Text(), color, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    const bool mark = m_icon == TCaptureIconId::Dot || m_icon == TCaptureIconId::Stop;
    const int size = Measure(mark ? MarkSize : ToolbarIconSize);
    // At a height of 26 an icon of 17 lies at 6, 4 and the caption starts at 6 + 17 + 5 = 28. A
    // mark of 9 lies at 6, 8 with its caption at 20.
    const TRect place = Box(Measure(Margin), (Height() - size) / 2, size, size);
    if (m_icon == TCaptureIconId::Dot)
        FillSmoothEllipse(canvas, place, RecordingRed);
    else if (m_icon == TCaptureIconId::Stop)
        canvas.FillRect(place, RecordingRed);
    else
        DrawCaptureIcon(canvas, place, m_icon, color);
    PaintCaption(canvas, place.Right + Measure(Gap), color);
}

void TCaptureIconButton::PaintTileStyle(TCanvas& canvas) const
{
    constexpr int Corner = 10;
    const TColor body = BodyColor(BackColor);
    canvas.FillRect(ClientRect(), BackColor);
    canvas.RoundRect(ClientRect().Inflated(-1), Corner, body, NoOutline);

    // At a height of 30 the icon is 20 wide. With a caption it moves to 30 / 7 = 4, and the text
    // starts at 20 + 10 = 30.
    const int size = std::max(10, Round(Height() * 0.68));
    TRect place = CenteredIn(ClientRect(), {size, size});
    if (IconWithCaption) {
        place = Box({std::max(2, Height() / 7), place.Top}, place.Size());
        PaintCaption(canvas, size + std::max(6, Height() / 3), BrightInk);
    }
    // The pixel icon fills its whole rectangle, so it has to be given the body colour as
    // background.
    DrawPinToolIcon(canvas, place, m_icon, TileIconColor(), body);
}

void TCaptureIconButton::PaintCaption(TCanvas& canvas, int left, TColor color) const
{
    // The text is measured in the canvas's current font, so a caller that wants another must set
    // it first.
    canvas.Text({left, (Height() - canvas.TextSize(Text()).Height) / 2}, Text(), color);
}

TColor TCaptureIconButton::BodyColor(TColor atRest) const
{
    // A hovered close button is red, but a pressed tile turns to the active colour. A disabled
    // button ignores hovering, yet still shows that it is down.
    if (Hovered() && Enabled())
        return m_icon == TCaptureIconId::Close && (ToolbarStyle || !Down()) ? ClosingBody : ActiveBody;
    return Down() ? ActiveBody : atRest;
}

TColor TCaptureIconButton::TileIconColor() const
{
    // The order decides: an accent colour wins even over a swatch and over the disabled look.
    if (m_accentColor)
        return *m_accentColor;
    if (Swatch)
        return FontColor();
    return !Enabled() ? DisabledTileInk : Down() ? BrightInk : CaptureLook::TileIcon;
}

int TCaptureIconButton::Measure(int length) const
{
    constexpr double DesignHeight = 26;
    // The double keeps the fraction until rounding: at a height of 30, a length of 17 gives 19.6
    // and so 20.
    return Round(Height() * length / DesignHeight);
}
