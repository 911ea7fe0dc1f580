#include "recorder/Drawing.h"

namespace {

bool IsFreehand(TOverlayShape kind)
{
    return kind == TOverlayShape::Pen || kind == TOverlayShape::Highlighter || kind == TOverlayShape::Eraser;
}

} // namespace

std::optional<TDrawCommand> TDrawing::Begin(TDrawCommand command, TPoint at)
{
    ForgetUndone();
    command.Points = {at, at};
    command.Id = ++m_lastId;
    if (command.Kind == TOverlayShape::Number)
        command.Text = std::to_string(m_nextStep++);
    std::optional<TDrawCommand> dropped;
    if (IsFull()) {
        dropped = std::move(m_commands.front());
        m_commands.pop_front();
    }
    m_commands.push_back(std::move(command));
    m_inProgress = true;
    return dropped;
}

void TDrawing::MoveTo(TPoint point)
{
    TDrawCommand& current = m_commands.back();
    if (!IsFreehand(current.Kind))
        current.Points.back() = point;
    else if (current.Points.size() < MostPoints)
        current.Points.push_back(point);
}

void TDrawing::Clear()
{
    Finish();
    ForgetUndone();
    m_commands.push_back({.Id = ++m_lastId});
}

void TDrawing::Undo()
{
    MoveLast(m_commands, m_undone);
}

void TDrawing::Redo()
{
    MoveLast(m_undone, m_commands);
}

void TDrawing::Discard()
{
    Finish();
    ForgetUndone();
    m_commands.clear();
}

void TDrawing::MoveLast(std::deque<TDrawCommand>& from, std::deque<TDrawCommand>& to)
{
    Finish();
    if (from.empty())
        return;
    to.push_back(std::move(from.back()));
    from.pop_back();
}
