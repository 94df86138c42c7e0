// Reads sample blocks into the blocks of a curve.
#pragma once

#include "libs/cur/source.h"

#include "kw47/wav.h"

#include <optional>

namespace cur {

enum class SampleKind { Indexes, Levels };

/// Reads the block at `start`, which holds `storedCount` samples, as far as a curve can hold them. Returns the offset
/// behind it. Levels stored at full width come with their extremes into `extremes`, where it is given; others leave it
/// empty.
Offset readSamples(Source& source, Offset start, Offset storedCount, SampleKind kind, ElemBlock& block,
                   std::optional<LevelExtremes>* extremes = nullptr);

/// Makes the first `blockCount` blocks agree wherever one has a special level.
void unifyEnvelope(WaveDataRecord& curve, int blockCount);

}  // namespace cur
