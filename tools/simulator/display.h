// What the instrument shows on its screen.
#pragma once

#include "tools/simulator/models.h"
#include "tools/simulator/state.h"

namespace simulator {

/// The live screen for memory 0, else the one stored in that memory.
Picture drawScreen(const Model& model, const State& state, int memory);

}  // namespace simulator
