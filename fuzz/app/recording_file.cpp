// The records of a recording file, read into three channels.

#include "app/screens/meter/channel.h"
#include "app/screens/meter/recording_parser.h"
#include "app/waveforms/curves.h"
#include "tests/basics.h"

#include <algorithm>
#include <array>
#include <cstdint>

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    WriteFile(folder / "input.kwr", {reinterpret_cast<const char*>(data), size});

    std::array<WaveDataRecord, 3> curves;
    const std::array channels = {&curves[0], &curves[1], &curves[2]};
    for (WaveDataRecord& curve : curves)
        MtInitChannel(0, curve, nullptr);

    // Like a user, it stops a load that has become slow.
    const auto isShort = [](const WaveDataRecord& curve) { return curve.SampleCount < 10'000; };
    RecordingInput input(folder / "input.kwr");
    KwrCheckHeader(input);
    KwrParseTags(input, channels, [&] { return std::ranges::all_of(curves, isShort); });
    std::ranges::for_each(curves, WavRegCurveFreeBlocks);
    return 0;
}
