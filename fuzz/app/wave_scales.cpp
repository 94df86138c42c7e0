// The decoding of waveform replies, and the scales worked out for the curve. The first byte chooses the model.
#include "app/link/models.h"
#include "app/link/result_code.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/decode.h"
#include "app/waveforms/scales/limits.h"

#include <array>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::array Models = {InstrumentType::Unknown, InstrumentType::Brask311, InstrumentType::Brask313,
                                   InstrumentType::Brask557C};
    platform::ByteReader in({data, size});
    // The byte is used twice: its remainder by four picks the model, and its upper four bits go to
    // the decoder. For example 50 gives 50 % 4 = 2, the 313, and 50 >> 4 = 3.
    const int choice = in.u8();
    ConnectedType = Models[choice % Models.size()];
    ScopedBlock reply;
    GenElemsAssign(reply.handle(), in.takeRest());

    WaveDataRecord curve;
    if (WavRegDecode(curve, choice >> 4, std::array{reply.handle()}) == ResultCode::Ok) {
        // A curve that decoded must have usable scales. Zero, an infinity or a NaN aborts, which
        // the engine records as a crash with its input.
        for (const double scale : {curve.XPerDiv, curve.YPerDiv, WavScaleFitXDivCurve(curve), WavScaleFitYDiv(curve)}) {
            if (!std::isfinite(scale) || scale == 0)
                std::abort();
        }
    }
    // This stands outside the condition, so it also runs after a decode that failed.
    WavRegCurveFreeBlocks(curve);
    return 0;
}
