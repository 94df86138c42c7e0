// Writes the curves of an entry: samples, axes, description and name.
#pragma once

#include "libs/cur/block_writer.h"
#include "libs/cur/format.h"

#include <string_view>

namespace cur {

/// Writes what does not fit the name field, if anything, and makes the pointer at `place` lead to it.
void writeTail(BlockWriter& out, Offset place, std::string_view name);

/// What the curves of an entry have in common.
struct CurveContext {
    const WindowRecord& Window;
    std::string_view XTitle;
    std::string_view YTitle;
    int SpectrumKey = 0;
};

/// Makes the pointer at `place` lead to the curve, and returns the place of the pointer to the next one.
Offset writeWaveCurve(BlockWriter& out, Offset place, const WaveDataRecord& curve, const CurveContext& context,
                      bool current);

/// The axes of a spectrum get their roles from the views of its entry.
struct ViewOffsets {
    Offset X = 0;
    Offset Y = 0;
};

void writeSpectrumCurve(BlockWriter& out, Offset place, const WaveDataRecord& curve, const CurveContext& context,
                        ViewOffsets views);

}  // namespace cur
