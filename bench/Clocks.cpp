// What painting the desktop clocks costs.
#include "Bench.h"
#include "Imports.h"
#include "Measures.h"

#include "clocks/DesktopWidget.h"
#include "forms/Application.h"

using namespace std::chrono_literals;

namespace {

// Odd, so that Median takes a true middle: index 50 of 101 sorted times.
constexpr int Runs = 101;
constexpr TUtcTime Start =
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 1h; // Work begins in the clocks' zone.

// A clock at its design size, on a made-up time line on which stopwatches and timers run.
struct TSample {
    explicit TSample(int style) : TSample(style, ClockDesignSize(style)) {}
    TSample(int style, TSize size) : Clock(style, TClockConfig{.Schedule{.DailyPayCents = 50'000}}), Raster(size)
    {
        // A fixed zone, so that the pictures do not depend on the machine's own. It is eight hours
        // ahead of UTC, which makes Start 09:00 on the clock.
        Clock.Zone = "China Standard Time";
    }

    // Moves the made-up time on and paints. The time of day wraps after 3 hours and so stays
    // between 09:00 and 12:00: after 18 steps of 601 s, 10,818 s in all, it is 18 s past nine
    // again. Returns false if the raster skipped the frame. Clock.Duration must not be zero.
    bool Frame(std::chrono::milliseconds step)
    {
        Time += step;
        Clock.Elapsed = Time.count() % Clock.Duration;
        return Raster.Render(Clock, Start + Time % 3h);
    }

    // A step after which every template looks different.
    void ChangedFrame()
    {
        // 601 s moves the minutes and the seconds alike. A skipped frame would cost next to
        // nothing and pull the median down unnoticed, so it ends the benchmark instead.
        if (!Frame(601s))
            throw std::logic_error("the frame was skipped");
    }

    TClockInstance Clock;
    TAlphaWidgetRaster Raster;
    std::chrono::milliseconds Time{0};
};

// Clears and reduces a supersampled surface twice without drawing anything on it. Both bitmaps are
// made before the timing, so allocation is not part of the floor.
double FloorMilliseconds(TSize size)
{
    TBitmap surface{size.Width * Supersampling, size.Height * Supersampling}, reduced{size};
    return MedianMilliseconds(Runs, [&] {
        for (int pass = 0; pass < 2; ++pass) {
            std::ranges::fill(surface.Pixels(), 0);
            ReduceBitmap(surface, reduced);
        }
    });
}

// The floor is taken at the design size, which the samples passed in must have too. The last line
// is the median of the ratios, not of the times, so a large clock weighs no more than a small one:
// 6 ms over a floor of 2 ms counts as 3.
void MeasureFrames(std::vector<TSample>& samples)
{
    const TClockCollection clocks;
    std::vector<double> ratios;
    for (auto& sample : samples) {
        const int style = sample.Clock.Template;
        const double frame = MedianMilliseconds(Runs, [&] { sample.ChangedFrame(); });
        const double floor = FloorMilliseconds(ClockDesignSize(style));
        Report(Format("frame of template {:2} {}", style, clocks.GetTemplate(style).Key), frame, floor, "ms");
        ratios.push_back(frame / floor);
    }
    Report("median frame", Median(ratios), "x floor");
}

int madeBitmaps = 0;
// Not the import's own address, whose calls come back to the replacement.
const auto createDibSection = reinterpret_cast<decltype(&CreateDIBSection)>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "CreateDIBSection")));

// Must keep the exact signature of CreateDIBSection, since callers reach it through the import
// table.
HBITMAP WINAPI CountedCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                       DWORD offset)
{
    ++madeBitmaps;
    return createDibSection(dc, info, usage, bits, section, offset);
}

// Each clock has its own scale, and monitors their own DPI: three sizes, a frame of each in turn, against the same
// frames with one size at a time.
void MeasureSizes()
{
    constexpr int Style = 0;
    constexpr int Frames = 31;
    const TSize design = ClockDesignSize(Style);
    std::vector<TSample> samples;
    for (const double scale : {1.0, 1.5, 2.0})
        samples.emplace_back(Style, TSize{Round(design.Width * scale), Round(design.Height * scale)});
    // The sum of each size's own median, to stand against one round through all three.
    double apart = 0;
    for (auto& sample : samples)
        apart += MedianMilliseconds(Frames, [&] { sample.ChangedFrame(); });
    // Only the mixed rounds are counted, so the import is replaced just before them and put back
    // right after.
    ReplaceImport("CreateDIBSection", &CountedCreateDIBSection);
    const double together = MedianMilliseconds(Frames, [&] {
        for (auto& sample : samples)
            sample.ChangedFrame();
    });
    ReplaceImport("CreateDIBSection", createDibSection);
    const int made = std::exchange(madeBitmaps, 0);
    Report("frame of 3 clocks of 3 sizes, against 1 size at a time", together, apart, "ms");
    // The warm-up round makes bitmaps too, hence 32 and not 31. Each of these rounds paints all
    // three clocks.
    Report("bitmaps made in those frames", made, Format("in {} frames", Frames + 1));
}

// Plays 2 s of each clock's time as fast as it goes. A period of 500 ms gives frames at 0, 500,
// 1000 and 1500 ms. Frames that the raster skips are part of the load, so the result of Frame is
// ignored. 100 ms of work for the 2,000 ms would be 5 % of a core.
void MeasureLoad(std::vector<TSample>& samples)
{
    constexpr std::chrono::milliseconds Span = 2s;
    const double busy = MedianMilliseconds(9, [&] {
        for (auto& sample : samples) {
            const auto period = RepaintPeriod(sample.Clock);
            for (auto time = 0ms; time < Span; time += period)
                sample.Frame(period);
        }
    });
    Report("all 36 clocks at their own rates", 100 * busy / Span.count(), "% of a core");
}

void MeasureGrowth(std::vector<TSample>& samples)
{
    const auto paint = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
            samples[frame % samples.size()].ChangedFrame();
    };
    // Lets whatever is made once and then kept come into being before the counts are taken, so
    // that it does not pass for growth.
    paint(1000);
    const int objects = CountGdiObjects();
    const double bytes = HeapBytesInUse();
    paint(10'000);
    Report("GDI objects gained over 10,000 frames", CountGdiObjects() - objects, "objects");
    Report("heap gained over 10,000 frames", (HeapBytesInUse() - bytes) / 1024, "KiB");
}

} // namespace

// The samples are shared and their time runs on from one measure to the next; MeasureSizes makes
// its own because it needs other sizes.
int main()
{
    const TApplication application{"Bench"};
    std::vector<TSample> samples;
    for (int style = 0; style < ClockTemplate::Count; ++style)
        samples.emplace_back(style);
    MeasureFrames(samples);
    MeasureSizes();
    MeasureLoad(samples);
    MeasureGrowth(samples);
}
