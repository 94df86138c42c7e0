// The signals at the inputs, and the waveform records made of them.
#pragma once

#include "tools/simulator/models.h"
#include "tools/simulator/state.h"

#include <array>

namespace simulator {

/// A trace code is the code of an input plus the kind of trace.
inline constexpr std::array InputCodes = {10, 20, 50, 60};
inline constexpr int TrendPlot = 1;
inline constexpr int Envelope = 2;
inline constexpr int Reference = 3;
inline constexpr int MathCode = 30;

/// The signal of a trace in divisions of the screen. A is a mains voltage of 50 Hz with its third and fifth harmonics,
/// B a square wave, C a lagging current and D a triangle.
double deflection(int inputCode, double seconds, const State& state);

/// Whether the model knows the code at all.
bool hasTrace(const Model& model, int code);

Waveform makeWaveform(const Model& model, const State& state, int code);

}  // namespace simulator
