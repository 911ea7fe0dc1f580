#include "recorder/Drawing.h"

namespace {

bool IsFreehand(TOverlayShape kind)
{
    return kind == TOverlayShape::Pen || kind == TOverlayShape::Highlighter || kind == TOverlayShape::Eraser;
}

} // namespace

void TDrawing::Begin(TDrawCommand command, TPoint at)
{
    ForgetUndone();
    command.Points = {at, at};
    if (command.Kind == TOverlayShape::Number)
        command.Text = std::to_string(m_nextStep++);
    if (IsFull())
        m_commands.pop_front();
    m_commands.push_back(std::move(command));
    m_inProgress = true;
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
    m_commands.emplace_back();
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
