#include "recorder/InkCoverage.h"

namespace {

// Uncovered pixels shorter than this stay inside a run: a run costs more than the bytes.
constexpr int LongestGapInRun = 16;

} // namespace

TInkCoverage TInkCoverage::FromMask(const TBitmap& mask, const TRect& area)
{
    TInkCoverage coverage;
    coverage.m_area = area;
    const auto pixels = mask.Pixels();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TPixel* row = &pixels[static_cast<size_t>(y) * mask.Width()];
        for (int x = area.Left; x < area.Right;) {
            if (!(row[x] & 0xFF)) {
                ++x;
                continue;
            }
            int end = x + 1; // After the last covered pixel of the run.
            for (int next = end; next < area.Right && next - end < LongestGapInRun; ++next) {
                if (row[next] & 0xFF)
                    end = next + 1;
            }
            coverage.m_runs.push_back({y, x, end - x, coverage.m_values.size()});
            for (; x < end; ++x)
                coverage.m_values.push_back(static_cast<uint8_t>(row[x] & 0xFF));
        }
    }
    return coverage;
}
