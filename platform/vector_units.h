// The vector units that the loops over whole recordings may use. Such a loop is built twice: for the baseline
// instructions that every x86-64 processor has, and for AVX2, whose minimum and maximum of 32-bit integers the
// baseline lacks. Which build runs is chosen at the first call of the loop, by a static of the function that calls it,
// and kept from then on: the processor and the environment are asked once, in the first call of any such loop, and a
// loop that is never called never chooses. So the same program runs on any x86-64 processor and takes the wider units
// where they are.
//
//     [[gnu::always_inline]] inline Bounds boundsLoop(Levels levels) { ... }
//     Bounds boundsOnTheBaseline(Levels levels) { return boundsLoop(levels); }
//     [[gnu::target("avx2")]] Bounds boundsOnAvx2(Levels levels) { return boundsLoop(levels); }
//
//     static const auto build = platform::buildFor(boundsOnTheBaseline, boundsOnAvx2);
//     return build(levels);
//
// The loop itself is plain C++, inlined into each build, which the compiler then vectorises for that build's units.
// Both builds must give the same result to the bit: integer work, or floating-point work in the same order.
#pragma once

namespace platform {

enum class VectorUnits { Baseline, Avx2 };

/// The widest units of this processor that the loops take. `KW47_VECTOR_UNITS=baseline` in the environment holds them
/// to the baseline, as on a processor without AVX2; any other value is ignored. Read once, on the first call.
VectorUnits vectorUnits();

/// Of two builds of one loop, the one for `vectorUnits()`.
template <typename Function>
Function* buildFor(Function* baseline, Function* avx2)
{
    return vectorUnits() == VectorUnits::Avx2 ? avx2 : baseline;
}

}  // namespace platform
