// The values that a scale per division steps through. All of this is pure computation.
#pragma once

#include "kw47/wave_records.h"

struct Ladder {
    LadderKind Kind = LadderKind::OneTwoFive;
    int Exponent = 0;      ///< rungs are multiples of this power of ten, and values are compared at it
    double ExtraStop = 0;  ///< one more rung, so that the instrument's own scale can be reached; 0 for none
    bool Doubled = false;  ///< rungs are even multiples, so that the centre of an odd grid lies on a multiple
};

/// A curve's own ladders, with its own scales as extra stops.
Ladder WavScaleXLadder(const WaveDataRecord& curve);
Ladder WavScaleYLadder(const WaveDataRecord& curve);

/// Ten to the power of `exponent`.
double WavScalePower(int exponent);

/// The next of 1, 2, 5, 10... (or 1, 2, 4, 10...) above `value`. It ignores the extra stop.
double WavScaleDecadeStep(double value, const Ladder& ladder);
/// The next round number of seconds, minutes, hours, days or weeks above `seconds`, which is at least 1.
double WavScaleTimeStep(double seconds, int exponent);

// These take the magnitude of `value`, and never go below the lowest rung.

double WavScaleStepUp(double value, const Ladder& ladder);
double WavScaleStepDown(double value, const Ladder& ladder);
/// `value` if it is a rung, and otherwise the next one above.
double WavScaleLadderSnap(double value, const Ladder& ladder);
/// Steps up from `value` until `divisions` of it cover `extent`.
double WavScaleStepToCover(double value, int divisions, double extent, const Ladder& ladder);
