// The instruments that can be simulated.
#pragma once

#include <span>
#include <string_view>

namespace simulator {

/// Models of one family speak alike.
enum class Family {
    Series31x,  ///< 311, 312, 313
    Early55x,   ///< 551, 554, 557 without a letter
    Later55x,   ///< the B, C and VEXA models, and the 731C and 742C
    Series540,
};

struct Model {
    std::string_view name;  ///< As it follows the maker word in the identification: "557C", "540-329".
    int type;               ///< The code by which the program knows it.
    Family family;
    int inputs;
    int memories;         ///< Numbered from 1.
    int specialMemories;  ///< Numbered from 1001.

    bool hasColorScreen() const { return family == Family::Later55x || family == Family::Series540; }
    bool stampsSetups() const { return name.starts_with('7'); }
    int topBaud() const { return hasColorScreen() ? 57600 : 19200; }
};

std::span<const Model> models();

/// Throws `std::invalid_argument` for an unknown name.
const Model& findModel(std::string_view name);

}  // namespace simulator
