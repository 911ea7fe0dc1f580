// Where one drawn command inks the picture, and how strongly: its mask, kept in runs of rows, so that a part of the
// picture can be painted again without drawing the shapes anew.
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

class TInkCoverage {
public:
    // The mask's blue bytes within the area.
    static TInkCoverage FromMask(const TBitmap& mask, const TRect& area);

    // All that the command may have changed.
    const TRect& Area() const { return m_area; }
    size_t Bytes() const { return m_values.size() + m_runs.size() * sizeof(TRun); }

    // Calls paint(row, first column, coverages) for what lies within the clip, row by row; a coverage may be 0.
    template <class TPaint>
    void ForEachRun(const TRect& clip, TPaint&& paint) const
    {
        for (const TRun& run : m_runs) {
            if (run.Y < clip.Top || run.Y >= clip.Bottom)
                continue;
            const int left = std::max(run.Left, clip.Left), right = std::min(run.Left + run.Length, clip.Right);
            if (left < right)
                paint(run.Y, left, std::span{m_values}.subspan(run.Offset + (left - run.Left), right - left));
        }
    }

private:
    struct TRun {
        int Y, Left, Length;
        size_t Offset; // Into m_values.
    };

    TRect m_area;
    std::vector<TRun> m_runs; // Row by row, left to right.
    std::vector<uint8_t> m_values;
};
