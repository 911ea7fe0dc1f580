// The recorder at 640 x 360 and 30 frames a second: how many frames arrive, what one costs, and that memory stays flat.
// The encoder is left out; on Windows it works on threads of its own.
#include "Bench.h"
#include "Measures.h"

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "recorder/Mp4File.h"
#include "recorder/ScreenRecorder.h"

using namespace std::chrono_literals;

namespace {

constexpr TRect Region = Box(100, 100, 640, 360);
constexpr int Fps = 30;

void MeasureDeliveryAndMemory()
{
    TScreenRecorder recorder;
    recorder.Start(Region, {.RecordingDirectory = ProgramFolder(), .RecordingFPS = Fps});
    // A pause, so that no frame is on its way while the heap is counted.
    const auto holdingsAfter = [&](auto duration) {
        std::this_thread::sleep_for(duration);
        for (recorder.TogglePause(); recorder.IsActive() && recorder.State() != rsPaused; recorder.PollStatus())
            Sleep(1);
        const std::array holdings{HeapBytesInUse() / 1024.0, double(CountGdiObjects()), double(CountKernelHandles())};
        recorder.TogglePause();
        return holdings;
    };
    const auto early = holdingsAfter(2s);
    const auto late = holdingsAfter(18s);
    for (recorder.Stop(); recorder.IsActive(); recorder.PollStatus())
        Sleep(1);
    const auto end = recorder.TakeEnd().value();
    if (!end.Saved)
        throw EUserError(end.Message);

    const auto calls = Split(Trim(ReadFileBytes("C:\\calls.log")), '\n'); // The last is the writer's Finalize.
    Report("frames delivered, of those asked for", JsonInt(ParseJson(calls.back()).value(), "frames"),
           end.ElapsedMs * Fps / 1000.0, "");
    Report("heap growth over 18 s", late[0] - early[0], "KiB");
    Report("GDI objects gained", late[1] - early[1], "");
    Report("kernel handles gained", late[2] - early[2], "");
}

void MeasureFrameCost()
{
    const TMediaFoundation mediaFoundation;
    TMFVideoWriter writer{mediaFoundation, JoinPath(ProgramFolder(), "cost.mp4"), Region.Size(), Fps, 800'000};
    TBitmap frame{Region.Size()};
    std::vector<TPixel> copy(frame.Pixels().size());
    const TScreenDc screen;
    TMediaTime time{};
    const auto record = [&](bool drawCursor) {
        CaptureFrame(Region, drawCursor, frame);
        writer.WriteFrame(frame.Pixels(), time += 33ms, 33ms);
    };
    const auto bare = [&](std::span<TPixel> target) {
        BitBlt(frame.Dc(), 0, 0, Region.Width(), Region.Height(), screen.get(), Region.Left, Region.Top,
               SRCCOPY | CAPTUREBLT);
        std::ranges::copy(frame.Pixels(), target.begin());
    };

    SetCursorPos(Region.Center().X, Region.Center().Y);
    std::vector<double> floor, freshFloor, plain, withCursor;
    for (int round = 0; round < 300; ++round) { // In turn, so that a busy moment slows them all.
        floor.push_back(Milliseconds([&] { bare(copy); }));
        freshFloor.push_back(Milliseconds([&] {
            std::vector<TPixel> fresh(copy.size());
            bare(fresh);
        }));
        plain.push_back(Milliseconds([&] { record(false); }));
        withCursor.push_back(Milliseconds([&] { record(true); }));
    }
    Report("a frame, against BitBlt and a copy", Median(plain), Median(floor), "ms");
    // Where the system cannot track samples, each frame goes into new memory, whose pages must first be faulted in.
    Report("a frame, against BitBlt and a copy to new memory", Median(plain), Median(freshFloor), "ms");
    Report("a frame with the pointer", Median(withCursor), Median(floor), "ms");
}

} // namespace

int main()
{
    WriteFileBytes("C:\\skip-encoding", "");
    MeasureDeliveryAndMemory();
    MeasureFrameCost();
}
