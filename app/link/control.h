// Asking for the instrument's state and changing it. Each operation is one transaction, and only `InsCheckHold` shows
// messages. Where a query gives nothing, `ComGetError` says why.
#pragma once

#include "app/link/result_code.h"
#include "app/link/setup_values.h"

#include <array>
#include <optional>
#include <string>

/// The status word.
std::optional<int> InsQueryStatus();
std::optional<bool> InsIsHold();
bool InsStatusReady();
/// The instrument runs, and in its present mode hands over data only on hold.
std::optional<bool> InsNeedsHold();

/// Offers to put the instrument on hold if it needs that. False when the transfer is not to start.
bool InsCheckHold();

ResultCode InsHoldRun(bool hold);

// These show a busy text and give the instrument time to settle.

ResultCode InsArmTrigger();
ResultCode InsAutoset();

/// The names of the modes are a run of texts, which is why the codes have gaps.
enum class AcquisitionMode {
    None = -1,
    Scope = 0,
    Meter = 1,
    Recorder = 3,
    ScopeTrend = 10,
    ScopeRecord = 11,
    MeterTrend = 12,
};

/// `None` on failure, and always on a 31x, whose actual setup is read into `LastSetupBlock` instead.
AcquisitionMode InsAcqMode();
std::string InsAcqModeText(AcquisitionMode mode);
/// Sends nothing when the instrument is in that mode, or does not tell its mode.
ResultCode InsSetAcqMode(AcquisitionMode mode);

/// The instrument's state as last asked: by the meter's `MtCheckMode`, or by a reference download. A waveform download
/// sets `None`, so that it is asked again. The ranges are those of the inputs A and B of a 31x model.
extern AcquisitionMode AcqModeCache;
extern std::array<InputRange, 2> InputRanges;
