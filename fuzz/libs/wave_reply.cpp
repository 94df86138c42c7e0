// Waveform replies, and what is done with the curve that they give. The first byte chooses the layout.
#include "kw47/fft.h"
#include "kw47/wav.h"
#include "platform/device_context.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::ByteReader in({data, size});
    const int choice = in.u8();
    // Bit 3 gives one or two replies, and two are views of the same bytes. A first byte of 13
    // (binary 1101) thus means two replies, source code 30 from bit 2, and protocol 1 + 1 = 2 from
    // the low bits.
    const std::vector<ByteView> replies(1 + (choice >> 3 & 1), in.takeRest());
    WaveDataRecord curve{.SourceCode = (choice & 4) != 0 ? 30 : 1};
    if (WvExtractRegData(curve, replies, static_cast<WaveProtocol>(1 + (choice & 3))) == ExtractResult::Ok) {
        // The calls below rely on the sample count, so it is first set to what the block holds.
        curve.SampleCount = curve.Blocks[0].Count;
        WvLvlMinMax(curve);
        // The trace takes its scales from the curve itself, so the curve is drawn at the scales it
        // was decoded with.
        const TraceRecord trace{
            .YPerDiv = curve.YPerDiv, .YCentre = curve.YReference, .XPerDiv = curve.XPerDiv, .XStart = curve.XStart};
        platform::DeviceContext context(40, 30);
        WvCvsDraw(context, curve, trace, context.bounds(), curve.XDivisions, curve.YDivisions, Black,
                  WvCurvesToDisp(curve, false));
        FftCalcFundFreq(curve.Blocks[0], curve.SampleCount, curve.SampleInterval, curve.MinLevel, curve.MaxLevel, 0.5);
        const ScopedBlock upload(WvCreateWv(curve));
    }
    // This also runs when the extraction failed, since the curve may have been partly filled.
    WvSmpsFree(curve);
    return 0;
}
