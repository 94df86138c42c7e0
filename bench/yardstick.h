// Speed targets. A time means little on another machine, so each target compares our code with a yardstick that is
// measured in the same run. A benchmark file only defines objects of these types; `main` prints their table.
//
//     const Comparison Transform{"FftCalc, 16,384 points", "FFTW", 4.0, OurTransform, FftwTransform};
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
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

/// Memory for a yardstick that moves many megabytes.
using YardstickBytes = std::unique_ptr<char, decltype(&std::free)>;

/// `size` bytes that start on a boundary of `alignment` bytes, a power of two, and whose pages are not yet touched. A
/// block this large from `new` starts 16 bytes into a page, and the system's copy into memory that starts a few bytes
/// past a page boundary can take several times as long as one into memory on it; the program's own reads do not pay for
/// that, so no yardstick may.
inline YardstickBytes PageAlignedBytes(std::size_t size, std::size_t alignment = 4096)
{
    YardstickBytes bytes(
        static_cast<char*>(std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)), std::free);
    if (!bytes)
        throw std::bad_alloc();
    return bytes;
}
