// The computation of a spectrum, which has to keep up with a trace that is stepped or refilled.
#include "app/waveforms/curves.h"
#include "app/waveforms/spectrum/compute.h"
#include "bench/fftw_yardstick.h"
#include "bench/yardstick.h"
#include "platform/shared_library.h"
#include "tests/basics.h"

#include <cmath>

namespace {

void Compute(benchmark::State& state)
{
    constexpr int Samples = 54'000;
    platform::setProgramFolder(BuildFolder() / "enu");
    WaveDataRecord source{.LevelUnit = 1e-3, .SampleCount = Samples, .SampleInterval = 1e-5};
    if (!WavRegBlockAlloc(source.Blocks[0], Samples, true))
        return state.SkipWithError("No memory");
    // A sine of about 1,885 samples per period, cut to whole levels, plus a ripple of 0 to 49 that
    // jumps between neighbours: i = 3 adds 111 % 50 = 11.
    for (int i = 0; i < Samples; ++i)
        GenElemsLongSet(source.Blocks[0].LevelBlock, i, static_cast<int>(1000 * std::sin(i / 300.0)) + i * 37 % 50);

    SpDataRecord data;
    // The copy of the curve and the allocation of the results are timed along with the
    // calculation. Each round starts from the untouched source, whatever the round before left in
    // data.
    for ([[maybe_unused]] auto iteration : state) {
        if (!WavRegCurveCopy(source, data.Curve) || !SpAllocResults(data) || SpCalc1({}, data) != SpError::None)
            return state.SkipWithError("No spectrum");
    }
}

const Comparison Target{"Spectrum of 54,000 samples", "FFTW, 16,384 points", 30, Compute, FftwTransform};

}  // namespace
