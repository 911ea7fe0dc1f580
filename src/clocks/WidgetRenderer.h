// The clock painter: it lays a clock out in design units, which do not depend on the size in pixels.
#pragma once

#include "clocks/ClockScene.h"
#include "clocks/WidgetModel.h"

enum class TClockPaintMode {
    Card,    // A template's card in a list.
    Preview, // The large preview, on a backdrop.
    Desktop, // No card: white text in the clock's own font on black, filling the width whatever the DPI.
};

struct TDesignPoint {
    double X, Y;

    // Turns run clockwise from 12 o'clock.
    TDesignPoint Towards(double turns, double distance) const;
};

struct TDesignPen {
    TColor Color;
    double Width;
};

struct TTextStyle {
    double Size; // The height of the characters.
    int Weight = FW_NORMAL;
    double Spacing = 0;    // Added between characters.
    std::string_view Face; // Empty for the painter's.
};

constexpr TTextStyle CaptionStyle{10};
constexpr double CaptionHeight = 14;

// Bold and a little tightened.
constexpr TTextStyle DigitStyle(double size, std::string_view face = {})
{
    return {size, FW_BOLD, -0.6, face};
}

class TClockPainter {
public:
    // Throws for an unknown zone or an invalid schedule; nothing is painted then.
    static void Render(TCanvas& canvas, const TRect& rect, const TClockInstance& clock, TUtcTime now,
                       TClockPaintMode mode, int dpi);
    // What Render paints, for a surface Supersampling times the size.
    static TClockScene Compose(TSize size, const TClockInstance& clock, TUtcTime now, TClockPaintMode mode, int dpi);

    // The rest is what the templates draw with.
    const TClockInstance& Instance;
    const TClockPaintMode Mode;
    const TUtcTime UtcNow;
    const TLocalTime LocalNow; // In the clock's zone.
    const TColor CardColor, TextColor;

    double DesignWidth() const { return m_size.Width / m_scale; }
    TDesignPoint Center() const { return {DesignWidth() / 2, CenteredTop(0)}; }
    // The top of something this high in the middle of the card.
    double CenteredTop(double height) const { return (m_cardHeight - height) / 2 + m_topOffset; }
    bool IsPreview() const { return Mode == TClockPaintMode::Preview; }
    double DefaultFontSize() const { return IsPreview() ? 24 : 19; }

    std::string FormatClockTime(TLocalTime moment, bool withSeconds) const;
    double MeasureText(std::string_view text, const TTextStyle& style);
    double TextHeightOf(const TTextStyle& style);

    void FillRoundRect(double x, double y, double width, double height, TColor color, double radius);
    void DrawCircle(TDesignPoint center, double radius, TFill fill, std::optional<TDesignPen> outline = {});
    void DrawLine(TDesignPoint from, TDesignPoint to, TDesignPen pen, TLineCap cap = TLineCap::Round);
    // at is the middle of the text's top edge.
    void DrawTextCentered(std::string_view text, TDesignPoint at, const TTextStyle& style, TColor color);
    void DrawGlow(std::string_view text, TDesignPoint at, const TTextStyle& style, TColor color, double radius);
    void DrawCardImage(TDesignPoint topLeft);
    // All that follows lies within what has been drawn, so the mask stays the same from frame to frame.
    void EndSilhouette() { m_scene.SilhouetteEnd = m_scene.Shapes.size(); }

    // These three are whole pictures; the first two centre themselves on the card.
    void DrawTextBlock(std::string_view main, std::string_view above, std::string_view below, const TTextStyle& style,
                       TColor color);
    void DrawProgressRing(double fraction, std::string_view text, std::string_view caption = {});
    void DrawSmallAnalog(TDesignPoint center, double diameter, int hours, int minutes, double seconds);

private:
    TClockPainter(TSize size, const TClockInstance& clock, TUtcTime now, TClockPaintMode mode, int dpi);

    int ToDevice(double length) const { return Round(length * m_scale * Supersampling); }
    TPoint ToDevice(TDesignPoint point) const { return {ToDevice(point.X), ToDevice(point.Y)}; }
    TRect ToDevice(TDesignPoint center, double radiusX, double radiusY) const;
    int VisibleLength(double length) const { return std::max(ToDevice(length), 1); }
    double ToDesign(int pixels) const { return pixels / (m_scale * Supersampling); }
    TFont SelectFont(const TTextStyle& style, std::wstring_view text = {});
    double TextWidth(std::wstring_view text, double spacing) const;
    TTextShape LayOutText(std::string_view text, TDesignPoint at, const TTextStyle& style, TColor color);

    TSize m_size;
    double m_scale; // Pixels to a design unit, before supersampling.
    double m_cardHeight;
    double m_topOffset;
    TCanvas m_measuring;
    TClockScene m_scene;
};
