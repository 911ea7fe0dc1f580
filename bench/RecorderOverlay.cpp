// What a mouse move and a stroke on the drawing overlay cost, with next to nothing on it and with as many commands as
// it holds.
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
    // The same stroke each time: on an overlay that holds fewer than 8 commands, and on one that drops the oldest.
    const double early = MedianMilliseconds(5, [&] { DrawStrokes(*overlay, 1); });
    DrawStrokes(*overlay, TDrawing::MostCommands);
    Report("overlay 1280x720: mouse move, 200 commands", MoveMilliseconds(*overlay), single, "ms");
    Report("overlay: stroke on a full overlay, against empty", MedianMilliseconds(5, [&] { DrawStrokes(*overlay, 1); }),
           early, "ms");
    Report("overlay: GDI objects gained", CountGdiObjects() - objects, "");
}
