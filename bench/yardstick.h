// Speed targets. A time means little on another machine, so each target compares our code with a yardstick that is
// measured in the same run. A benchmark file only defines objects of these types; `main` prints their table.
//
//     const Comparison Transform{"FftCalc, 16,384 points", "FFTW", 4.0, OurTransform, FftwTransform};
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <string>

/// The limit of a figure that is shown for comparison and has no target.
inline constexpr double InformationOnly = std::numeric_limits<double>::infinity();

/// `ours` may take at most `limit` times as long as `yardstick`, in wall-clock time per iteration. The two are timed in
/// turn, a round of each at a time, with either going first in every other pair of rounds, and the figure is the median
/// of the pairs' ratios; each round calls the function anew, so what it prepares before its loop is made again for
/// every round.
struct Comparison {
    using Timed = std::function<void(benchmark::State&)>;
    Comparison(std::string subject, std::string yardstickName, double limit, Timed ours, Timed yardstick);
};

/// A figure that is not a ratio of two timed loops, such as memory or processor load. It may be at most `limit`.
struct Figure {
    Figure(std::string subject, std::string unit, double limit, std::function<double()> measure);
};
