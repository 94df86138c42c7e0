// Settings that the instrument only tells as a part of its setup.
#pragma once

#include "platform/bytes.h"

/// How an input of a 31x is set.
struct InputRange {
    int RangeIndex = 0;  ///< the decade of the range
    int AttenCode = -1;  ///< 5 or 6 for the two couplings that average, else -1
    int RangeUnit = 0;
    bool AutoRange = false;

    bool operator==(const InputRange&) const = default;
};

/// `input` is 0 for A and 1 for B. The actual setup is in `LastSetupBlock` after `InsAcqMode`.
InputRange InsSetupInputRange(ByteView setup, int input);

// These read the actual setup from the instrument. They give 0 when math is off, and on failure.

/// 1 sum, 2 difference, 3 product.
int InsMathFunction();
/// The input, 0 to 3, that is the first or the second `operand` (0 or 1) on a model of the 540 series.
int InsMathSource(int operand);
