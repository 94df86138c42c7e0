// The two layouts of a waveform reply; see docs/waveform-replies.md.
#pragma once

#include "kw47/wav.h"

namespace wav {

/// A reply with a text header holds one curve, which goes into `block`.
ExtractResult WvRegParse(ByteView reply, WaveDataRecord& curve, CurveBlock& block);

/// A reply with a binary header holds all curves.
ExtractResult WvRegParse2(ByteView reply, WaveDataRecord& curve, WaveProtocol protocol);

}  // namespace wav
