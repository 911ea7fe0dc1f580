// The pixels of one screenshot while it is annotated, with undo and redo. It draws nothing on the screen.
#pragma once

#include "capture/AnnotationStroke.h"

#include <deque>

enum class TImageTransform { RotateClockwise, MirrorLeftRight, MirrorTopBottom, Grey };

// Points are in image pixels. Any other change ends a running stroke.
class TImageEditor {
public:
    // The origin is where the image lies on the screen.
    explicit TImageEditor(TBitmap bitmap, TPoint origin = {});
    TImageEditor(const TImageEditor&) = delete;

    const TBitmap& Image() const { return m_state.Image; }
    // The screen rectangle that the image stands for.
    TRect Viewport() const { return Box(m_state.Origin, Image().Size()); }
    // Grows with every change, undo and redo.
    int64_t Revision() const { return m_revision; }

    bool CanUndo() const { return !m_undoList.empty(); }
    bool CanRedo() const { return !m_redoList.empty(); }
    void Undo() { Travel(m_undoList, m_redoList); }
    void Redo() { Travel(m_redoList, m_undoList); }

    bool Stroking() const { return m_stroke.has_value(); }
    void BeginStroke(TAnnotationTool tool, TPoint point);
    // Gives the area that has changed.
    TRect MoveStroke(TPoint point) { return m_stroke ? m_stroke->MoveTo(point) : TRect{}; }
    // At the last point that it was moved to. Gives the area that has changed.
    TRect EndStroke();

    void DrawTextAt(TPoint point, std::string_view text);
    void ApplyTransform(TImageTransform transform);
    void ReplaceImage(TBitmap bitmap);
    // Cuts the picture anew: annotations keep their place on the screen, and the rest is the backdrop, which shows
    // the screen in that rectangle.
    void ChangeViewport(TBitmap backdrop, const TRect& rect);

    TColor Color = Rgb(0xFF4D28);
    int Width = 3;

private:
    struct TImageEditSnapshot {
        TBitmap Image;
        std::shared_ptr<const TBitmap> CleanCopy; // Without annotations; snapshots share it until it changes.
        TPoint Origin;
    };
    using THistory = std::deque<TImageEditSnapshot>;

    // Makes this the current state, and the present one the last undo step.
    void PushHistory(TImageEditSnapshot next);
    void BeginDrawing();
    void Travel(THistory& from, THistory& to);

    TImageEditSnapshot m_state;
    THistory m_undoList, m_redoList; // The nearest step is the last.
    std::optional<TAnnotationStroke> m_stroke;
    int64_t m_revision = 0;
};
