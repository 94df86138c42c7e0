// Reads the curves of an entry: samples, axes, description and name.
#pragma once

#include "libs/cur/source.h"

#include <optional>
#include <string>

namespace cur {

/// What a curve item holds for the records around the curve.
struct CurveExtras {
    /// An axis that the item lacks has none.
    std::optional<std::string> XTitle;
    std::optional<std::string> YTitle;

    bool Described = false;
    bool Current = false;
    bool SamplesCut = false;
    int SpectrumKey = 0;
    Offset Next = 0;
};

/// `curve` must have no blocks. The description goes into `window`.
/// A waveform from before version 9 gets its scales from the old-style views.
CurveExtras readCurve(Source& source, Offset item, WindowKind kind, WindowRecord& window, WaveDataRecord& curve);

}  // namespace cur
