// Reads sample blocks into the blocks of a curve.
#pragma once

#include "libs/cur/source.h"

namespace cur {

enum class SampleKind { Indexes, Levels };

/// Reads the block at `start`, which holds `storedCount` samples, as far as a curve can hold them. Returns the offset
/// behind it.
Offset readSamples(Source& source, Offset start, Offset storedCount, SampleKind kind, ElemBlock& block);

/// Makes the first `blockCount` blocks agree wherever one has a special level.
void unifyEnvelope(WaveDataRecord& curve, int blockCount);

}  // namespace cur
