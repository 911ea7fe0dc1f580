/*
 * Turns the text of an icon into GDI+ figures. ParseIconPath runs a parser that eats the text from
 * the front: Run picks the command, and RunCommand reads its numbers and extends the path. The
 * current point, the figure's start and the last command carry over from one step to the next.
 * Arcs go through AddArc, which converts end points and radii into the box and angles that GDI+
 * takes.
 */
#include "capture/IconPath.h"

#include "platform/Errors.h"

#include <charconv>
#include <numbers>

namespace {

using Gdiplus::PointF;

bool IsLetter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// The ellipse's axes are those of the grid.
void AddArc(Gdiplus::GraphicsPath& path, PointF from, PointF to, double rx, double ry, bool largeArc, bool clockwise)
{
    using std::numbers::pi;
    const double hx = (from.X - to.X) / 2, hy = (from.Y - to.Y) / 2;
    // Radii too short to span the two points are enlarged until they just do: from (0, 0) to (20,
    // 0) with radii of 5 the sum is 4, so both double to 10.
    const double growth = std::sqrt(std::max(1.0, hx * hx / (rx * rx) + hy * hy / (ry * ry)));
    rx *= growth;
    ry *= growth;
    const double chord = rx * rx * hy * hy + ry * ry * hx * hx;
    // Of the two possible centres, the flags choose one by the sign. The max keeps a rounding
    // error below zero out of the root when the ellipse only just fits.
    const double factor =
        (largeArc == clockwise ? -1 : 1) * std::sqrt(std::max(0.0, (rx * rx * ry * ry - chord) / chord));
    const double cx = factor * rx * hy / ry + (from.X + to.X) / 2, cy = -factor * ry * hx / rx + (from.Y + to.Y) / 2;

    const auto angleOf = [&](PointF point) { return std::atan2((point.Y - cy) / ry, (point.X - cx) / rx); };
    const double start = angleOf(from);
    double sweep = angleOf(to) - start;
    // Positive angles run clockwise here, as y grows downwards. From 170° to -170° the difference
    // is -340°, and a clockwise arc adds 360° to get 20°.
    if (clockwise ? sweep < 0 : sweep > 0)
        sweep += clockwise ? 2 * pi : -2 * pi;
    path.AddArc(Gdiplus::RectF(cx - rx, cy - ry, 2 * rx, 2 * ry), start * 180 / pi, sweep * 180 / pi);
}

class TIconPathParser {
public:
    TIconPathParser(std::string_view text, Gdiplus::GraphicsPath& path) : m_text(text), m_path(path) {}

    void Run()
    {
        while (SkipSeparators()) {
            if (IsLetter(m_text.front())) {
                m_relative = m_text.front() >= 'a';
                m_command = m_relative ? m_text.front() - 'a' + 'A' : m_text.front();
                m_text.remove_prefix(1);
            }
            RunCommand();
        }
    }

private:
    // False at the end of the text.
    bool SkipSeparators()
    {
        m_text.remove_prefix(std::min(m_text.find_first_not_of("\t ,"), m_text.size()));
        return !m_text.empty();
    }

    float Number()
    {
        SkipSeparators();
        const bool negative = m_text.starts_with('-');
        if (negative || m_text.starts_with('+'))
            m_text.remove_prefix(1);
        // A sign ends the number as a separator does, so "10-5" reads as 10 and then -5.
        const auto digits = m_text.substr(0, m_text.find_first_not_of("0123456789."));
        float value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // An empty run, as when the text ends inside a command, fails here, and so does a second
        // point, as in "1.2.3".
        if (error != std::errc{} || end != digits.data() + digits.size())
            throw EUserError("Invalid recording SVG path");
        m_text.remove_prefix(digits.size());
        return negative ? -value : value;
    }

    float Coordinate(float current) { return Number() + (m_relative ? current : 0); }
    PointF Point() { return {Coordinate(m_current.X), Coordinate(m_current.Y)}; }

    void LineTo(PointF to) { m_path.AddLine(std::exchange(m_current, to), to); }

    void RunCommand()
    {
        switch (m_command) {
        case 'M':
            m_current = m_start = Point();
            m_path.StartFigure();
            // Further pairs after a move are lines, relative if the move was.
            m_command = 'L';
            break;
        case 'L':
            return LineTo(Point());
        case 'H':
            return LineTo({Coordinate(m_current.X), m_current.Y});
        case 'V':
            return LineTo({m_current.X, Coordinate(m_current.Y)});
        case 'C': {
            // With a relative command all three points count from the current point before the
            // curve, so it moves only once they are read.
            const PointF first = Point(), second = Point(), to = Point();
            m_path.AddBezier(std::exchange(m_current, to), first, second, to);
            break;
        }
        case 'A': {
            const float rx = std::abs(Number()), ry = std::abs(Number());
            Number(); // The rotation, which no icon uses.
            const bool largeArc = Number() != 0, clockwise = Number() != 0;
            const PointF to = Point();
            AddArc(m_path, std::exchange(m_current, to), to, rx, ry, largeArc, clockwise);
            break;
        }
        case 'Z':
            m_path.CloseFigure();
            m_current = m_start;
            // Numbers straight after a close have no command to repeat and are refused.
            m_command = NoCommand;
            break;
        default:
            throw EUserError("Unknown recording SVG command");
        }
    }

    static constexpr char NoCommand = 0;

    std::string_view m_text;
    Gdiplus::GraphicsPath& m_path;
    char m_command = NoCommand;
    bool m_relative = false;
    PointF m_current, m_start;
};

} // namespace

void ParseIconPath(std::string_view text, Gdiplus::GraphicsPath& path)
{
    TIconPathParser{text, path}.Run();
}
