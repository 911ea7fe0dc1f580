/*
 * Draws an icon by finding its path text in a table, parsing it and stroking it through a
 * transform from the design grid to the target rectangle. The table is searched by id, so its
 * order is free.
 */
#include "capture/CaptureIcons.h"

#include "capture/IconPath.h"

namespace {

using TId = TCaptureIconId;

// The paths below are written for this grid; another value would rescale them all.
constexpr int GridSize = 24;

// The texts use SVG path commands, capitals for absolute places and small letters for relative
// ones. "M4 4h16v16H4z" goes from 4 to 20 both ways, which leaves a margin of 4.
constexpr std::pair<TCaptureIconId, std::string_view> IconPaths[] = {
    {TId::Rectangle, "M4 4h16v16H4z"},
    {TId::Ellipse, "M20 12a8 8 0 1 1-16 0 8 8 0 0 1 16 0"},
    {TId::Arrow, "M4 20L20 4M10 4h10v10"},
    {TId::Pen, "M4 20l4-1L20 7l-4-4L4 15zM13 6l4 4"},
    {TId::Highlighter, "M4 15l11-11 5 5-11 11H4zM12 7l5 5"},
    {TId::Text, "M4 5h16M12 5v14M8 19h8"},
    {TId::Eraser, "M3 14L13 4l8 8-8 8H9zM8 9l9 9"},
    {TId::Undo, "M9 5L3 11l6 6M3 11h11a6 6 0 0 1 6 6"},
    {TId::Camera, "M3 7h5l2-3h4l2 3h5v13H3zM15 13a3 3 0 1 1-6 0 3 3 0 0 1 6 0"},
    {TId::Menu, "M4 6h16M4 12h16M4 18h16"},
    {TId::FullScreen, "M9 3H3v6m12-6h6v6M3 15v6h6m12-6v6h-6"},
    {TId::FrameInFrame, "M3 5h18v14H3zM8 9h8v6H8z"},
    {TId::Drop, "M12 3C9 8 5 12 5 15a7 7 0 0 0 14 0c0-3-4-7-7-12z"},
    {TId::Pause, "M9 5v14M15 5v14"},
    {TId::Play, "M8 5l11 7-11 7z"},
    {TId::Close, "M6 6l12 12M18 6L6 18"},
    {TId::Screen, "M3 4h18v13H3zM8 21l4-4 4 4"},
    {TId::Line, "M5 19L19 5"},
    {TId::CircledOne, "M21 12a9 9 0 1 1-18 0 9 9 0 0 1 18 0M10 9l2-2v10"},
    {TId::Trash, "M4 6h16M9 6V3h6v3M6 6l1 15h10l1-15M10 10v7m4-7v7"},
    {TId::Cursor, "M5 3l14 10-7 1-3 7z"},
};

} // namespace

void DrawCaptureIcon(TCanvas& canvas, const TRect& rect, TCaptureIconId icon, TColor color)
{
    constexpr float StrokeWidth = 1.7f;
    const auto found = std::ranges::find(IconPaths, icon, [](const auto& entry) { return entry.first; });
    if (found == std::end(IconPaths) || rect.IsEmpty())
        return;
    // GDI+ must be running before the first of its objects is made.
    StartGdiPlus();
    Gdiplus::GraphicsPath path;
    ParseIconPath(found->second, path);

    const auto area = ToRectF(rect);
    // The axes scale separately: a rectangle 48 wide and 24 high doubles X only, putting grid
    // point 4, 4 at 8, 4 from its corner.
    const Gdiplus::Matrix gridToRect{area.Width / GridSize, 0, 0, area.Height / GridSize, area.X, area.Y};
    Gdiplus::Graphics graphics{canvas.Dc()};
    graphics.SetTransform(&gridToRect);
    StrokeSmoothPath(graphics, path, color, StrokeWidth);
}
