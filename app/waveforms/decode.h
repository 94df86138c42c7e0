// Turns the instrument's reply into a finished curve with the scales of its first view.
#pragma once

#include "kw47/wave_records.h"

#include <cstdint>
#include <span>

enum class ResultCode : std::int16_t;

/// `curve` comes from `WavRegCurveInit`, and `reply` is one or two blocks from the connected instrument. After a
/// failure the curve keeps whatever had been filled.
ResultCode WavRegDecode(WaveDataRecord& curve, int source, std::span<const ElemBlock> reply);
