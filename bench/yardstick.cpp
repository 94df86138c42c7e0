#include "bench/yardstick.h"

#include "tests/basics.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <vector>

namespace {

/// A round of one side times at least this many seconds of iterations, and at least one.
constexpr double RoundSeconds = 0.005;
/// Rounds of each side, alternating; an odd number has a middle one.
constexpr int Rounds = 11;

struct Target {
    std::string subject;
    std::string unit;
    double limit;
    std::function<double()> measure;
};

std::vector<Target>& Targets()
{
    static std::vector<Target> targets;
    return targets;
}

/// The time of the one run of a benchmark, per iteration.
class Stopwatch : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    double seconds = std::numeric_limits<double>::infinity();
};

/// Infinite when the benchmark reported an error.
double SecondsPerIteration(const Comparison::Timed& timed, benchmark::IterationCount iterations)
{
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("timed", timed)->UseRealTime()->Iterations(iterations);
    Stopwatch stopwatch;
    benchmark::RunSpecifiedBenchmarks(&stopwatch);
    return stopwatch.seconds;
}

benchmark::IterationCount IterationsOfARound(double secondsPerIteration)
{
    if (!std::isfinite(secondsPerIteration))
        return 1;
    return std::max<benchmark::IterationCount>(1, std::lround(std::ceil(RoundSeconds / secondsPerIteration)));
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

/// Whatever else runs on the machine comes and goes within seconds. Timing the two sides in turn, round by round,
/// lets each ratio compare times taken under nearly the same load, and the median drops the rounds that a burst hit
/// on one side only.
double PairedRatio(const std::string& subject, const Comparison::Timed& ours, const Comparison::Timed& yardstick)
{
    // The first run of each side warms the caches and the allocator, and tells how many iterations a round takes.
    const benchmark::IterationCount ourIterations = IterationsOfARound(SecondsPerIteration(ours, 1));
    const benchmark::IterationCount itsIterations = IterationsOfARound(SecondsPerIteration(yardstick, 1));
    std::vector<double> ourSeconds;
    std::vector<double> itsSeconds;
    std::vector<double> ratios;
    // Whatever one side leaves behind, in the caches, the allocator or the memory still to be written back, falls on
    // the side after it; so the two take turns at going first.
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            ourSeconds.push_back(SecondsPerIteration(ours, ourIterations));
            itsSeconds.push_back(SecondsPerIteration(yardstick, itsIterations));
        } else {
            itsSeconds.push_back(SecondsPerIteration(yardstick, itsIterations));
            ourSeconds.push_back(SecondsPerIteration(ours, ourIterations));
        }
        ratios.push_back(ourSeconds.back() / itsSeconds.back());
    }
    std::cerr << std::setprecision(3) << subject << ": " << Median(ourSeconds) * 1e3 << " ms against "
              << Median(itsSeconds) * 1e3 << " ms, medians of " << Rounds << " rounds of " << ourIterations << " and "
              << itsIterations << " iterations" << std::endl;
    // A round where either side failed makes the figure infinite, a miss: a yardstick that failed must not let ours
    // pass, and the median must not drop a failure.
    const auto finite = [](double seconds) { return std::isfinite(seconds); };
    if (!std::ranges::all_of(ourSeconds, finite) || !std::ranges::all_of(itsSeconds, finite))
        return std::numeric_limits<double>::infinity();
    return Median(ratios);
}

}  // namespace

Comparison::Comparison(std::string subject, std::string yardstickName, double limit, Timed ours, Timed yardstick)
{
    Targets().push_back({subject, "x " + std::move(yardstickName), limit,
                         [subject, ours = std::move(ours), yardstick = std::move(yardstick)] {
                             return PairedRatio(subject, ours, yardstick);
                         }});
}

Figure::Figure(std::string subject, std::string unit, double limit, std::function<double()> measure)
{
    Targets().push_back({std::move(subject), std::move(unit), limit, std::move(measure)});
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const auto application = MakeOffscreenApplication();
    for (const Target& target : Targets()) {
        const double value = target.measure();
        std::cout << std::setprecision(3) << "| " << target.subject << " | " << value << " | ";
        if (target.limit == InformationOnly)
            std::cout << " | " << target.unit << " | information only |" << std::endl;
        else
            std::cout << target.limit << " | " << target.unit << " | " << (value <= target.limit ? "met" : "MISSED")
                      << " |" << std::endl;
    }
}
