#include "bench/yardstick.h"

#include "tests/basics.h"

#include <iomanip>
#include <iostream>
#include <limits>
#include <vector>

namespace {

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

/// Keeps the fastest repetition: whatever else runs on the machine can only add time.
class Stopwatch : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds = std::min(seconds, run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    double seconds = std::numeric_limits<double>::infinity();
};

double SecondsPerIteration(const Comparison::Timed& timed)
{
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("timed", timed)->UseRealTime()->MinTime(0.2)->Repetitions(3);
    Stopwatch stopwatch;
    benchmark::RunSpecifiedBenchmarks(&stopwatch);
    return stopwatch.seconds;
}

}  // namespace

Comparison::Comparison(std::string subject, std::string yardstickName, double limit, Timed ours, Timed yardstick)
{
    Targets().push_back({std::move(subject), "x " + std::move(yardstickName), limit,
                         [ours = std::move(ours), yardstick = std::move(yardstick)] {
                             const double seconds = SecondsPerIteration(ours);
                             return seconds / SecondsPerIteration(yardstick);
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
        std::cout << std::setprecision(3) << "| " << target.subject << " | " << value << " | " << target.limit << " | "
                  << target.unit << " | " << (value <= target.limit ? "met" : "MISSED") << " |" << std::endl;
    }
}
