/*
 * Draws shapes, text and bitmaps with GDI on a borrowed DC. A canvas saves the DC's state when it
 * is built and restores it when it ends, so the clip, origin, font and modes set in between last
 * only as long as the canvas. Shapes get their pen and brush from a TShapeTools that lives for one
 * call. Smooth corners are blended from discs in a cache that all canvases share.
 */
#include "forms/Canvas.h"

#include "platform/Errors.h"
#include "platform/Text.h"

#include <map>
#include <vector>

namespace {

// Returns an empty handle for no outline and for widths up to 1. TShapeTools then takes a stock
// pen, so a width of 0 also draws one pixel.
TUniqueGdi<HPEN> CreateWidePen(const TOutline& pen)
{
    if (!pen || pen->Width <= 1)
        return {};
    const DWORD cap = pen->Cap == TLineCap::Round ? PS_ENDCAP_ROUND : PS_ENDCAP_FLAT;
    const LOGBRUSH brush{BS_SOLID, pen->Color, 0};
    return TUniqueGdi<HPEN>{
        CheckWin32(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_JOIN_ROUND | cap, pen->Width, &brush, 0, nullptr))};
}

// The brush and the pen of one shape.
class TShapeTools {
public:
    TShapeTools(HDC dc, TFill fill, const TOutline& outline)
        : m_widePen(CreateWidePen(outline)),
          m_pen(dc, m_widePen ? m_widePen.get() : GetStockObject(outline ? DC_PEN : NULL_PEN)),
          m_brush(dc, GetStockObject(fill ? DC_BRUSH : NULL_BRUSH))
    {
        // The stock DC brush and pen take their colours from the DC. Black is only a filler here:
        // without a fill or an outline, the null brush or pen is selected and draws nothing.
        SetDCBrushColor(dc, fill.value_or(Black));
        SetDCPenColor(dc, outline ? outline->Color : Black);
    }

private:
    // Declared before the selections, so it is created before them and destroyed after them; GDI
    // can't delete a pen while it is selected into a DC.
    TUniqueGdi<HPEN> m_widePen;
    TSelection m_pen;
    TSelection m_brush;
};

// A premultiplied disc with a one-pixel rim; its quarters are the corners of a smooth rounded rectangle.
TBitmap MakeCornerDisc(int radius, TFill fill, TFill border)
{
    // The disc is drawn enlarged with hard edges and then averaged down, which gives the edge
    // pixels partial alpha. Were Supersampling 4, a radius of 4 would be drawn at 32 by 32 and
    // reduced to 8 by 8.
    const int large = radius * Supersampling;
    const TPixel inside = fill ? ToPixel(*fill) : 0;
    // Without a border the rim continues the fill; without a fill the inside stays fully
    // transparent.
    const TPixel rim = border ? ToPixel(*border) : inside;
    TBitmap disc{2 * large, 2 * large};
    auto pixel = disc.Pixels().begin();
    for (int y = -large; y < large; ++y) {
        for (int x = -large; x < large; ++x) {
            // Measuring at pixel centres keeps the disc symmetric: x runs from -large + 0.5 to
            // large - 0.5.
            const double distance = std::hypot(x + 0.5, y + 0.5);
            *pixel++ = distance > large ? 0 : distance > large - Supersampling ? rim : inside;
        }
    }
    return ReduceBitmap(disc, {2 * radius, 2 * radius});
}

// The reference holds until a later call finds the cache full and clears it, so use it before
// asking for another disc.
const TBitmap& CornerDisc(int radius, TFill fill, TFill border)
{
    constexpr size_t CacheLimit = 64;
    static std::map<std::tuple<int, TFill, TFill>, TBitmap> cache;
    const std::tuple key{radius, fill, border};
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= CacheLimit)
        cache.clear();
    return cache[key] = MakeCornerDisc(radius, fill, border);
}

} // namespace

TCanvas::TCanvas(HDC dc) : m_dc(dc), m_savedState(SaveDC(dc))
{
    // The state was saved in the initializer list, so this mode is undone with the rest.
    SetBkMode(m_dc, TRANSPARENT);
}

TCanvas::~TCanvas()
{
    // This also takes the font out of the DC before m_font, destroyed after this body, lets go of
    // it.
    RestoreDC(m_dc, m_savedState);
}

TRect TCanvas::ClipRect() const
{
    RECT clip{};
    GetClipBox(m_dc, &clip);
    return TRect::From(clip);
}

// Can only narrow the clip; it widens again when the canvas ends.
void TCanvas::Clip(const TRect& rect)
{
    IntersectClipRect(m_dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

// Adds to earlier moves: after {10, 5}, drawing at (0, 0) lands where (10, 5) was. The clip region
// stays where it is on the device.
void TCanvas::MoveOrigin(TPoint by)
{
    OffsetViewportOrgEx(m_dc, by.X, by.Y, nullptr);
}

void TCanvas::FillRect(const TRect& rect, TColor color)
{
    if (rect.IsEmpty())
        return;
    const RECT native = rect;
    SetDCBrushColor(m_dc, color);
    ::FillRect(m_dc, &native, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TCanvas::Rectangle(const TRect& rect, TFill fill, TOutline outline)
{
    const TShapeTools tools{m_dc, fill, outline};
    ::Rectangle(m_dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TCanvas::RoundRect(const TRect& rect, int corner, TFill fill, TOutline outline)
{
    const TShapeTools tools{m_dc, fill, outline};
    ::RoundRect(m_dc, rect.Left, rect.Top, rect.Right, rect.Bottom, corner, corner);
}

void TCanvas::Ellipse(const TRect& rect, TFill fill, TOutline outline)
{
    const TShapeTools tools{m_dc, fill, outline};
    ::Ellipse(m_dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TCanvas::Polygon(std::span<const TPoint> points, TFill fill, TOutline outline)
{
    const TShapeTools tools{m_dc, fill, outline};
    const std::vector<POINT> native(points.begin(), points.end());
    ::Polygon(m_dc, native.data(), static_cast<int>(native.size()));
}

// GDI leaves out the last point of a one-pixel line: from (0, 0) to (5, 0) it paints x = 0 to 4.
void TCanvas::Polyline(std::span<const TPoint> points, TPen pen)
{
    const TShapeTools tools{m_dc, NoFill, pen};
    const std::vector<POINT> native(points.begin(), points.end());
    ::Polyline(m_dc, native.data(), static_cast<int>(native.size()));
}

void TCanvas::Arc(const TRect& rect, TPoint from, TPoint to, TPen pen)
{
    const TShapeTools tools{m_dc, NoFill, pen};
    ::Arc(m_dc, rect.Left, rect.Top, rect.Right, rect.Bottom, from.X, from.Y, to.X, to.Y);
}

// Fills everything but four corner squares, then blends a quarter of the disc into each. For a 20
// by 10 rect at the origin and corner 8, the radius is 4: wide covers y 4 to 6, tall covers x 4 to
// 16, and each corner is 4 by 4.
void TCanvas::SmoothRoundRect(const TRect& rect, int corner, TFill fill, TFill border)
{
    if (rect.IsEmpty())
        return;
    // corner is a diameter, held to the shorter side so that opposite corners don't overlap: 20 in
    // a 30 by 12 rect gives radius 6.
    const int radius = std::max(1, std::min({corner, rect.Width(), rect.Height()}) / 2);
    const TRect wide = rect.Inflated(0, -radius), tall = rect.Inflated(-radius, 0);
    if (fill) {
        FillRect(wide, *fill);
        FillRect({tall.Left, rect.Top, tall.Right, wide.Top}, *fill);
        FillRect({tall.Left, wide.Bottom, tall.Right, rect.Bottom}, *fill);
    }
    // These lines cover only the straight edges; the disc's rim continues them round the corners.
    if (border) {
        FillRect(Box(tall.Left, rect.Top, tall.Width(), 1), *border);
        FillRect(Box(tall.Left, rect.Bottom - 1, tall.Width(), 1), *border);
        FillRect(Box(rect.Left, wide.Top, 1, wide.Height()), *border);
        FillRect(Box(rect.Right - 1, wide.Top, 1, wide.Height()), *border);
    }
    const TBitmap& disc = CornerDisc(radius, fill, border);
    for (const int right : {0, 1}) {
        for (const int bottom : {0, 1})
            Blend({right ? tall.Right : rect.Left, bottom ? wide.Bottom : rect.Top}, disc,
                  Box(right * radius, bottom * radius, radius, radius));
    }
}

void TCanvas::SetFont(const TFont& font)
{
    auto next = AcquireFont(font);
    // The new font is selected before the assignment drops the old one, which may be its last
    // holder.
    SelectObject(m_dc, next->get());
    m_font = std::move(next);
}

TSize TCanvas::TextSize(std::string_view text) const
{
    const auto wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(m_dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return {size.cx, size.cy};
}

void TCanvas::Text(TPoint topLeft, std::string_view text, TColor color)
{
    const auto wide = Widen(text);
    SetTextColor(m_dc, color);
    TextOutW(m_dc, topLeft.X, topLeft.Y, wide.c_str(), static_cast<int>(wide.size()));
}

void TCanvas::Text(const TRect& rect, std::string_view text, TColor color, UINT format)
{
    const auto wide = Widen(text);
    // A copy, so a size worked out with DT_CALCRECT doesn't reach the caller.
    RECT native = rect;
    SetTextColor(m_dc, color);
    DrawTextW(m_dc, wide.c_str(), static_cast<int>(wide.size()), &native, format);
}

void TCanvas::Draw(TPoint topLeft, const TBitmap& bitmap)
{
    Draw(topLeft, bitmap, bitmap.Bounds());
}

void TCanvas::Draw(TPoint topLeft, const TBitmap& bitmap, const TRect& part)
{
    BitBlt(m_dc, topLeft.X, topLeft.Y, part.Width(), part.Height(), bitmap.Dc(), part.Left, part.Top, SRCCOPY);
}

// A 100 by 50 bitmap is averaged into 50 by 25, but 200 by 25 takes the last branch because one
// side grows.
void TCanvas::StretchDraw(const TRect& rect, const TBitmap& bitmap)
{
    if (rect.Size() == bitmap.Size()) {
        Draw(rect.TopLeft(), bitmap);
    } else if (rect.Width() <= bitmap.Width() && rect.Height() <= bitmap.Height()) {
        Draw(rect.TopLeft(), ReduceBitmap(bitmap, rect.Size()));
    } else {
        SetStretchBltMode(m_dc, COLORONCOLOR);
        StretchBlt(m_dc, rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap.Dc(), 0, 0, bitmap.Width(),
                   bitmap.Height(), SRCCOPY);
    }
}

bool TCanvas::Blend(TPoint topLeft, const TBitmap& bitmap, BYTE opacity)
{
    return Blend(topLeft, bitmap, bitmap.Bounds(), opacity);
}

// opacity scales the alpha of each pixel; at 255 that alpha counts alone. part must lie inside the
// bitmap, or AlphaBlend fails and the result is false.
bool TCanvas::Blend(TPoint topLeft, const TBitmap& bitmap, const TRect& part, BYTE opacity)
{
    return AlphaBlend(m_dc, topLeft.X, topLeft.Y, part.Width(), part.Height(), bitmap.Dc(), part.Left, part.Top,
                      part.Width(), part.Height(), {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA});
}

TSize MeasureText(std::string_view text, const TFont& font)
{
    const TUniqueDc dc{CheckWin32(CreateCompatibleDC(nullptr))};
    // Declared after dc, so it restores the state while the DC still exists.
    TCanvas canvas{dc.get()};
    canvas.SetFont(font);
    return canvas.TextSize(text);
}
