// FFTW's complex transform, against which the spectrum's speed is measured.
#pragma once

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>

inline constexpr int TransformPoints = 16384;

inline void FftwTransform(benchmark::State& state)
{
    fftw_complex* const input = fftw_alloc_complex(TransformPoints);
    fftw_complex* const output = fftw_alloc_complex(TransformPoints);
    fftw_plan plan = fftw_plan_dft_1d(TransformPoints, input, output, FFTW_FORWARD, FFTW_MEASURE);
    // Filled after planning, because FFTW_MEASURE overwrites both arrays while it tries out plans.
    // Each complex number is two doubles, so 32,768 values are set.
    std::fill_n(input[0], 2 * TransformPoints, 1.0);
    for ([[maybe_unused]] auto iteration : state)
        fftw_execute(plan);
    // The plan refers to both arrays, so it goes first.
    fftw_destroy_plan(plan);
    fftw_free(input);
    fftw_free(output);
}
