// One frame of a clock as a list of shapes, in pixels of the supersampled surface. Equal scenes paint equal pictures.
#pragma once

#include "forms/Canvas.h"

#include <variant>
#include <vector>

struct TRoundRectShape {
    TRect Bounds;
    int Corner;
    TColor Color;
    bool operator==(const TRoundRectShape&) const = default;
};

struct TEllipseShape {
    TRect Bounds;
    TFill Fill;
    TOutline Outline;
    bool operator==(const TEllipseShape&) const = default;
};

struct TLineShape {
    TPoint From, To;
    TPen Pen;
    bool operator==(const TLineShape&) const = default;
};

struct TPolygonShape {
    std::vector<TPoint> Points;
    TColor Color;
    bool operator==(const TPolygonShape&) const = default;
};

struct TTextShape {
    std::wstring Text;
    TFont Font;
    TPoint TopLeft;
    std::vector<int> Advances; // One for each UTF-16 unit; none for the font's own spacing.
    TColor Color;
    bool operator==(const TTextShape&) const = default;
};

// The text's blurred halo, without the text itself.
struct TGlowShape {
    TTextShape Text;
    int Radius;
    TColor Color;
    bool operator==(const TGlowShape&) const = default;
};

struct TCardImageShape {
    TRect Bounds;
    bool operator==(const TCardImageShape&) const = default;
};

// Confines the shapes that follow it.
struct TClipShape {
    TRect Bounds;
    bool operator==(const TClipShape&) const = default;
};

using TClockShape = std::variant<TRoundRectShape, TEllipseShape, TLineShape, TPolygonShape, TTextShape, TGlowShape,
                                 TCardImageShape, TClipShape>;

struct TClockScene {
    TColor Background = Black;
    std::vector<TClockShape> Shapes;
    std::optional<size_t> SilhouetteEnd; // The shapes from here on lie within those before.
    bool operator==(const TClockScene&) const = default;
};

enum class TScenePass {
    Color,
    Mask, // Every shape is white: on a black background that gives the coverage.
};

// The shapes that the mask depends on.
TClockScene SilhouetteOf(const TClockScene& scene);
// It is nothing but white text, so both passes paint the same.
bool IsOwnMask(const TClockScene& scene);
void PaintScene(const TClockScene& scene, TBitmap& surface, TScenePass pass);
// Into the top left of a larger surface, as into one of that size; the rest is left as it is.
void PaintScene(const TClockScene& scene, TBitmap& surface, TSize size, TScenePass pass);
