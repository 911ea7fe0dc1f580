// What a mouse move on the drawing overlay costs, with one command on it and with as many as it holds.
#include "Bench.h"
#include "Measures.h"
#include "recorder/RecordOverlay.h"

namespace {

constexpr TRect Region = Box(100, 100, 1280, 720);
constexpr int Moves = 100;

void Mouse(TForm& overlay, UINT message, TPoint point)
{
    overlay.Send(message, MK_LBUTTON, MAKELPARAM(point.X, point.Y));
}

void DrawStrokes(TForm& overlay, int count)
{
    for (int i = 0; i < count; ++i) {
        const TPoint start{i * 37 % 1000, i * 53 % 500};
        Mouse(overlay, WM_LBUTTONDOWN, start);
        Mouse(overlay, WM_LBUTTONUP, start + TPoint{240, 180});
    }
}

// Within one more stroke, which is the same each time.
double MoveMilliseconds(TForm& overlay)
{
    TPoint point{400, 300};
    Mouse(overlay, WM_LBUTTONDOWN, point);
    const double time = MedianMilliseconds(Moves, [&] { Mouse(overlay, WM_MOUSEMOVE, point = point + TPoint{3, 2}); });
    Mouse(overlay, WM_LBUTTONUP, point);
    return time;
}

} // namespace

int main()
{
    TApplication application{"Benchmark"};
    const auto overlay = std::make_unique<TRecordOverlay>();
    overlay->Place(Region, Box(Region.TopLeft(), {Region.Width(), 30}));
    overlay->ToggleDrawing();
    application.ProcessMessages();

    const double single = MoveMilliseconds(*overlay);
    const int objects = CountGdiObjects();
    DrawStrokes(*overlay, TDrawing::MostCommands - 2);
    Report("overlay 1280x720: mouse move, 200 commands", MoveMilliseconds(*overlay), single, "ms");
    Report("overlay: a stroke that drops the oldest", MedianMilliseconds(5, [&] { DrawStrokes(*overlay, 1); }), "ms");
    Report("overlay: GDI objects gained", CountGdiObjects() - objects, "");
}
