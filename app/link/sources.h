// The sources of waveforms in an instrument: which codes a model has, and what they are called.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class InstrumentType : std::int16_t;

// The first code of each group. All but math have one source for each of the inputs A to D.

inline constexpr int InputSource = 0;
inline constexpr int TrendSource = 4;
inline constexpr int CompanionSource = 8;
inline constexpr int ReferenceSource = 12;
inline constexpr int MathSource = 16;  ///< sum, difference and product
inline constexpr int LastMathSource = 18;
inline constexpr int FirstLogSource = 30;  ///< none of the known models has logs

bool WavRegSourceOffered(InstrumentType model, int source);
/// True when the connected model has the source.
bool WavRegSourceCheck(int source);

/// With the number of a replayed `frame`, on the models that have a replay memory.
std::string WavRegSourceName(InstrumentType model, int source, std::optional<int> frame = {});
