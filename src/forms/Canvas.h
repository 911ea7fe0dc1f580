// GDI drawing. Each call names its own colours; only the font is remembered.
#pragma once

#include "forms/Font.h"
#include "platform/Bitmap.h"

#include <optional>
#include <span>

enum class TLineCap { Round, Flat };

struct TPen {
    TColor Color = Black;
    int Width = 1;
    TLineCap Cap = TLineCap::Round;

    bool operator==(const TPen&) const = default;
};

using TFill = std::optional<TColor>;
using TOutline = std::optional<TPen>;
constexpr std::nullopt_t NoFill = std::nullopt;
constexpr std::nullopt_t NoOutline = std::nullopt;

// Borrows a DC, and leaves it in the state in which it found it.
class TCanvas {
public:
    explicit TCanvas(HDC dc);
    explicit TCanvas(TBitmap& bitmap) : TCanvas(bitmap.Dc()) {}
    TCanvas(const TCanvas&) = delete;
    ~TCanvas();

    HDC Dc() const { return m_dc; }
    // What can be drawn on; while a window paints, the part that needs it.
    TRect ClipRect() const;
    void Clip(const TRect& rect);
    void MoveOrigin(TPoint by);

    void FillRect(const TRect& rect, TColor color);
    // As in GDI: corner is the size of the corners' ellipse, and a shape without outline is a pixel smaller.
    void Rectangle(const TRect& rect, TFill fill, TOutline outline);
    void RoundRect(const TRect& rect, int corner, TFill fill, TOutline outline);
    void Ellipse(const TRect& rect, TFill fill, TOutline outline);
    void Polygon(std::span<const TPoint> points, TFill fill, TOutline outline);
    void Polyline(std::span<const TPoint> points, TPen pen);
    void Polyline(std::initializer_list<TPoint> points, TPen pen) { Polyline(std::span{points}, pen); }
    void Line(TPoint from, TPoint to, TPen pen) { Polyline({from, to}, pen); }
    // Counter-clockwise, between the rays from the centre through the two points.
    void Arc(const TRect& rect, TPoint from, TPoint to, TPen pen);
    // A rounded rectangle with smooth corners that fills the whole of rect; its border is one pixel wide.
    void SmoothRoundRect(const TRect& rect, int corner, TFill fill, TFill border = NoFill);

    // Text has a transparent background.
    void SetFont(const TFont& font);
    TSize TextSize(std::string_view text) const;
    void Text(TPoint topLeft, std::string_view text, TColor color);
    // format holds DrawText's DT_ flags.
    void Text(const TRect& rect, std::string_view text, TColor color, UINT format);

    void Draw(TPoint topLeft, const TBitmap& bitmap);
    void Draw(TPoint topLeft, const TBitmap& bitmap, const TRect& part);
    // Averages when it shrinks; repeats pixels when it enlarges.
    void StretchDraw(const TRect& rect, const TBitmap& bitmap);
    // The bitmap's pixels are premultiplied.
    bool Blend(TPoint topLeft, const TBitmap& bitmap, BYTE opacity = 255);
    bool Blend(TPoint topLeft, const TBitmap& bitmap, const TRect& part, BYTE opacity = 255);

private:
    HDC m_dc;
    int m_savedState;
    TSharedFont m_font;
};

TSize MeasureText(std::string_view text, const TFont& font);
