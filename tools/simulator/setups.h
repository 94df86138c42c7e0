// Setups: what a model starts with, and the records in which they travel.
#pragma once

#include "tools/simulator/models.h"
#include "tools/simulator/state.h"

#include <optional>
#include <string>
#include <string_view>

namespace simulator {

/// The marker of a setup record that is not the last, and of the last.
inline constexpr int MoreRecords = 0x20;
inline constexpr int LastRecord = 0xA0;

/// Has the usual size of the model's setups.
Setup makeSetup(const Model& model, const std::string& name, const Timestamp& time);

/// The setup with A + B switched on.
Setup withMath(const Model& model, Setup setup);

/// The size of the chain of records with which `upload` begins, "#0" included, if all of it is there.
std::optional<std::size_t> uploadSize(std::string_view upload);

/// Nothing if the framing or a check byte is wrong.
std::optional<Setup> decodeSetup(std::string_view block);

}  // namespace simulator
