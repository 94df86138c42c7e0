// Speed targets. A time means little on another machine, so each target compares our code with a yardstick that is
// measured in the same run. A benchmark file only defines objects of these types; `main` prints their table.
//
//     const Comparison Transform{"FftCalc, 16,384 points", "FFTW", 4.0, OurTransform, FftwTransform};
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

/// `ours` may take at most `limit` times as long as `yardstick`, in wall-clock time per iteration.
struct Comparison {
    using Timed = std::function<void(benchmark::State&)>;
    Comparison(std::string subject, std::string yardstickName, double limit, Timed ours, Timed yardstick);
};

/// A figure that is not a ratio of two timed loops, such as memory or processor load. It may be at most `limit`.
struct Figure {
    Figure(std::string subject, std::string unit, double limit, std::function<double()> measure);
};
