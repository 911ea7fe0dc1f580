// What has been drawn over a region, as a list of commands with undo and redo.
#pragma once

#include "capture/SmoothDrawing.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

constexpr int ThinnestLine = 1;
constexpr int ThickestLine = 15;

struct TDrawCommand {
    TOverlayShape Kind = TOverlayShape::None; // None clears all that was drawn before it.
    int Width = ThinnestLine;
    TColor Color = Black;
    std::string Text;
    std::vector<TPoint> Points; // Every position of a freehand stroke; otherwise the start and the end.
    uint64_t Id = 0;            // Given by the drawing, and never the same twice.
};

class TDrawing {
public:
    static constexpr size_t MostCommands = 200;
    static constexpr size_t MostPoints = 20'000;

    // Oldest first.
    const std::deque<TDrawCommand>& Commands() const { return m_commands; }
    // Whether the last command is still following the mouse.
    bool InProgress() const { return m_inProgress; }
    // The next Begin drops the oldest command.
    bool IsFull() const { return m_commands.size() >= MostCommands; }

    // Starts a command of this kind, width, colour and text at a point. A number gets its text here. Gives the oldest
    // command when it had to go to make room.
    std::optional<TDrawCommand> Begin(TDrawCommand command, TPoint at);
    void MoveTo(TPoint point);
    void Finish() { m_inProgress = false; }

    // As a command, so it can be undone.
    void Clear();
    void Undo();
    void Redo();
    void ForgetUndone() { m_undone.clear(); }
    // Forgets everything but the next number.
    void Discard();

private:
    void MoveLast(std::deque<TDrawCommand>& from, std::deque<TDrawCommand>& to);

    std::deque<TDrawCommand> m_commands, m_undone;
    bool m_inProgress = false;
    int m_nextStep = 1;
    uint64_t m_lastId = 0;
};
