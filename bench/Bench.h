// Timing, and printing a figure beside its floor.
#pragma once

#include "platform/Format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

inline double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

template <class TWork>
double Milliseconds(TWork&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now() - start}.count();
}

// After one run to warm up.
template <class TWork>
double MedianMilliseconds(int runs, TWork&& work)
{
    work();
    std::vector<double> times(runs);
    std::ranges::generate(times, [&] { return Milliseconds(work); });
    return Median(std::move(times));
}

inline void PrintLine(const std::string& line)
{
    std::puts(line.c_str());
    std::fflush(stdout);
}

inline void Report(std::string_view name, double figure, double floor, std::string_view unit)
{
    PrintLine(Format("{:<48} {:>10.3f} {:<5} floor {:>10.3f}   {:.2f}x", name, figure, unit, floor, figure / floor));
}

// For a figure that has no floor, such as growth that should be zero.
inline void Report(std::string_view name, double figure, std::string_view unit)
{
    PrintLine(Format("{:<48} {:>10.3f} {}", name, figure, unit));
}
