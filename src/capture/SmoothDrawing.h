// Anti-aliased text and shapes: GDI+ draws all but the discs. Where it cannot draw on the DC, nothing is drawn.
#pragma once

#include "forms/Canvas.h"

// One line, centred vertically; size is in pixels. Nothing is drawn when the font is not installed.
void DrawGdipText(HDC dc, std::string_view text, const TRect& rect, int size, TColor color, std::string_view fontName,
                  bool rightAligned = false);

// A disc that fills a square; in a rectangle of another shape, its short sides are half circles.
void FillSmoothEllipse(TCanvas& canvas, const TRect& rect, TColor color);

// The tools of the drawing overlay, with the numbers under which they are stored.
enum class TOverlayShape { None, Pen, Highlighter, Line, Arrow, Rectangle, Ellipse, Number, Text, Eraser };

// Strokes a shape in white. Numbers, texts and fewer than two points draw nothing.
void DrawOverlayShape(HDC dc, TOverlayShape kind, int penWidth, std::span<const TPoint> points);
