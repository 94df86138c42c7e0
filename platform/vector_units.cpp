#include "platform/vector_units.h"

#include <cstdlib>
#include <string_view>

namespace platform {

VectorUnits vectorUnits()
{
    static const VectorUnits units = [] {
        if (const char* asked = std::getenv("KW47_VECTOR_UNITS");
            asked != nullptr && std::string_view(asked) == "baseline")
            return VectorUnits::Baseline;
        // A library may be loaded before the compiler's own start-up code has read what the processor offers.
        __builtin_cpu_init();
        // This also asks whether the system saves the wide registers, without which AVX2 cannot be used.
        return __builtin_cpu_supports("avx2") ? VectorUnits::Avx2 : VectorUnits::Baseline;
    }();
    return units;
}

}  // namespace platform
