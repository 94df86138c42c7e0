// Transfers must run at the speed of the line, leave the processor alone meanwhile, and repeat without growing.
#include "app/link/connection.h"
#include "app/link/operations/series.h"
#include "app/link/operations/waveforms.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/acquisition.h"
#include "bench/yardstick.h"
#include "platform/clock.h"
#include "tests/support/link_rig.h"
#include "tests/support/resources_in_use.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>

namespace {

constexpr int Rate = 38400;
constexpr int SampleBytes = 54'000;
constexpr double LineSeconds = SampleBytes * 10.0 / Rate;

struct Cost {
    double Seconds;
    double ProcessorSeconds;
};

/// Of this thread alone: the instrument has one of its own.
double processorSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

Cost readLongWaveform()
{
    LinkRig& rig = LinkRig::instance();
    platform::Clock::setSpeed(1);
    rig.attach({.baud = Rate});
    rig.instrument().change([](simulator::State& state) { state.waveforms[10] = {"", std::string(SampleBytes, 'x')}; });
    InsConnect(LinkRig::InstrumentPort, Rate, false);

    ScopedBlock block;
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = processorSeconds();
    if (InsReadWaveform(0, block.handle()).Result != ResultCode::Ok)
        throw std::runtime_error("No waveform");
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processorSeconds() - processorStart};
}

const Cost& longWaveform()
{
    static const Cost cost = readLongWaveform();
    return cost;
}

struct Holdings {
    double HeapKilobytes;
    int Blocks;
    int Descriptors;
};

/// In use on the heap of the main thread, where the program works. Every other thread has a heap of its own: the
/// simulated instrument, and each of Qt's pooled threads, whose heap keeps a few KiB after the thread has ended.
double MainHeapKilobytes()
{
    std::unique_ptr<FILE, int (*)(FILE*)> report(std::tmpfile(), std::fclose);
    if (!report || malloc_info(0, report.get()) != 0)
        throw std::runtime_error("No account of the heap");
    std::rewind(report.get());
    std::string text;
    for (int c = 0; (c = std::fgetc(report.get())) != EOF;)
        text += static_cast<char>(c);
    text.erase(std::min(text.find("</heap>"), text.size()));  // the first is the main thread's

    const auto size = [&text](const char* pattern) {
        std::smatch match;
        if (!std::regex_search(text, match, std::regex(pattern)))
            throw std::runtime_error(std::string("No ") + pattern + " in the account of the heap");
        return std::stod(match[1]);
    };
    const double unused = size(R"re(<total type="fast" count="\d+" size="(\d+)")re") +
                          size(R"re(<total type="rest" count="\d+" size="(\d+)")re");
    return (size(R"re(<system type="current" size="(\d+)")re") - unused) / 1024;
}

Holdings holdingsAfterTransfers(int count)
{
    StoredTransfers[TransferKind::Waveform] = {.AcqTimes = count, .NewMode = ResultMode::Overwrite};
    WvDispWvs(true, DefaultItemSelection);
    if (MultTrCount() != count)
        throw std::runtime_error("The series ended early");
    EndQtPooledThreads();
    return {MainHeapKilobytes(), ElemBlocksInUse(), OpenDescriptors()};
}

Holdings measureGrowth()
{
    LinkRig::instance().connectTo();
    // On hold, as a user leaves it for a long series: a running instrument would be held and let run again around
    // every transfer, with the second of settling that this takes each time.
    LinkRig::instance().instrument().change([](simulator::State& state) { state.hold = true; });
    const Holdings before = holdingsAfterTransfers(20);
    const Holdings after = holdingsAfterTransfers(1000);
    return {after.HeapKilobytes - before.HeapKilobytes, after.Blocks - before.Blocks,
            after.Descriptors - before.Descriptors};
}

const Holdings& growth()
{
    static const Holdings grown = measureGrowth();
    return grown;
}

const Figure Duration{"54,000 bytes at 38400 baud", "x line time", 1.02,
                      [] { return longWaveform().Seconds / LineSeconds; }};
const Figure Load{"Processor during that transfer", "% of a core", 3,
                  [] { return 100 * longWaveform().ProcessorSeconds / longWaveform().Seconds; }};
const Figure Heap{"Heap after 1,000 repeated transfers", "KiB more", 200, [] { return growth().HeapKilobytes; }};
const Figure Blocks{"Element blocks after them", "more", 0, [] { return growth().Blocks; }};
const Figure Descriptors{"Open descriptors after them", "more", 0, [] { return growth().Descriptors; }};

}  // namespace
