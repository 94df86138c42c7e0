// A cycle of a meter recording must not get slower as the recording grows.

#include "app/link/operations/series.h"
#include "app/screens/meter/acquisition.h"
#include "app/screens/meter/channel.h"
#include "app/screens/meter/recorder_window.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/meter/sampling.h"
#include "app/windows/closing.h"
#include "bench/yardstick.h"
#include "kw47/elements.h"
#include "platform/numbers.h"
#include "tests/support/app_test.h"

#include <array>
#include <cmath>

namespace {

class Program : public AppTest {
public:
    Program() { SetUp(); }
    void TestBody() override {}
};

/// A recorder window of one reading that has so many samples.
class Recorder {
public:
    explicit Recorder(int samples)
    {
        [[maybe_unused]] static const Program* const program = new Program;
        MultTrSettings = {.AcqMode = RepeatMode::Continuous, .AcqInterval = 1};
        m_reading = {.Name = "Mains", .RawValue = "230.0", .Unit = "V", .Label = "Mains", .Decimals = -1};
        m_window = MtMakeWindow(m_list, false, 0);
        KwrStartFile(std::array<const WaveDataRecord*, 1>{&curve()}, true);
        while (m_reading.SampleCount < samples) {
            measure();
            m_reading.SampleCount += MtSmpAdd(curve(), MtSmpLevel(curve(), m_reading)) ? 1 : samples;
        }
        MtFollowX(m_window, 0);
        MtRedraw(m_window, true);
        // A flush waits for the file system to commit what it gathered since the one before, for the whole machine.
        // Here the preparation lies between the header's flush and the first cycle's, and takes far longer for the
        // long recording: under other work that first flush alone then took 6 to 23 ms, on that side only. Flushed
        // now, every timed cycle follows a flush of the cycle before, as in a recording.
        KwrFlushCycle();
    }

    ~Recorder()
    {
        KwrEndFile();
        WinClose(m_window);
        MtClearTable();
    }

    WaveDataRecord& curve() const { return MtChannelOf(m_reading.TraceIndex); }

    void cycle()
    {
        measure();
        MtWinSample(m_list);
        KwrFlushCycle();
    }

private:
    void measure()
    {
        LastReadTime = RecordStart + std::chrono::seconds(m_reading.SampleCount);
        m_reading.ValueText = m_reading.RawValue =
            platform::formatFixed(230 + std::sin(m_reading.SampleCount / 9.0), 1);
    }

    MeterReading& m_reading = MeterReadings.front();
    const std::array<MeterReading*, 1> m_list = {&m_reading};
    int m_window = 0;
};

Comparison::Timed CyclesAfter(int samples)
{
    return [=](benchmark::State& state) {
        Recorder recorder(samples);
        for ([[maybe_unused]] const auto iteration : state)
            recorder.cycle();
    };
}

/// Just past a doubling of the block, when most of it is spare.
double BytesPerSample()
{
    constexpr int Samples = (1 << 20) + 1;
    const Recorder recorder(Samples);
    return static_cast<double>(LockedElems<std::uint8_t>(recorder.curve().Blocks[0].LevelBlock).size()) / Samples;
}

const Comparison Cycle{"Recording cycle after 1,000,000 samples", "after 1,000", 2.0, CyclesAfter(1'000'000),
                       CyclesAfter(1'000)};
const Figure Memory{"Memory of a recorded channel", "bytes a sample", 8.0, BytesPerSample};

}  // namespace
