// Waveforms from the instrument, and reference waveforms to it.
#pragma once

#include "app/link/result_code.h"
#include "kw47/elements.h"
#include "platform/bytes.h"

// The bits of the header byte, by which a wide-screen model tells that an input has a second trace.
inline constexpr int HasCompanionBit = 4;
inline constexpr int HasReferenceBit = 8;

struct WaveformReply {
    ResultCode Result = ResultCode::Ok;
    int HeaderByte = 0;
};

/// Leaves the header and the samples in `block`, each behind its big-endian length. The block is the caller's, also
/// after a failure; it is made anew only when it is too small.
WaveformReply InsReadWaveform(int source, ElemBlock& block);

/// `traceCode` is `InsTraceCode` of the reference.
ResultCode InsSendWaveform(ByteView data, int traceCode);
