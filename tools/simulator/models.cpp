/*
 * Holds the fixed table of instruments and looks them up by name. Both functions refer into that
 * constant table, so what they return stays valid as long as the program runs.
 */
#include "tools/simulator/models.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace simulator {
namespace {

// The columns follow the members of `Model`: name, type, family, inputs, memories, special
// memories. Swapping two of the numbers would still compile.
constexpr Model Models[] = {
    {"311", 7, Family::Series31x, 2, 10, 0},       {"312", 8, Family::Series31x, 2, 20, 0},
    {"313", 10, Family::Series31x, 2, 20, 0},      {"551", 16, Family::Early55x, 2, 10, 2},
    {"554", 17, Family::Early55x, 2, 10, 2},       {"557", 18, Family::Early55x, 2, 10, 2},
    {"551B", 19, Family::Later55x, 2, 10, 2},      {"551C", 20, Family::Later55x, 2, 10, 2},
    {"554B", 21, Family::Later55x, 2, 10, 2},      {"554C", 22, Family::Later55x, 2, 10, 2},
    {"557B", 23, Family::Later55x, 2, 10, 2},      {"557C", 24, Family::Later55x, 2, 10, 2},
    {"557VEXA", 25, Family::Later55x, 2, 10, 2},   {"731C", 26, Family::Later55x, 2, 10, 2},
    {"742C", 27, Family::Later55x, 2, 10, 2},      {"540-329", 28, Family::Series540, 4, 15, 2},
    {"540-339", 29, Family::Series540, 4, 15, 2},  {"540-319", 30, Family::Series540, 4, 15, 2},
    {"540-317", 31, Family::Series540, 2, 30, 10}, {"540-327", 32, Family::Series540, 2, 30, 10},
    {"540-337", 33, Family::Series540, 2, 30, 10}, {"540-347", 34, Family::Series540, 2, 30, 10},
};

}  // namespace

std::span<const Model> models()
{
    return Models;
}

const Model& findModel(std::string_view name)
{
    // The whole name must match, including its case: "557C" is found, while "557c" and "557" with
    // a trailing space throw.
    const auto* found = std::ranges::find(Models, name, &Model::name);
    if (found == std::end(Models))
        throw std::invalid_argument("There is no model " + std::string(name));
    return *found;
}

}  // namespace simulator
