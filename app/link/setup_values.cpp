#include "app/link/setup_values.h"

#include "app/link/operations/setups.h"
#include "app/services/byte_arrays.h"
#include "app/services/progress.h"
#include "kw47/gen.h"

#include <span>

namespace {

// The fields of input A. Those of input B are ten further.
constexpr int UnitField = 11;
constexpr int CouplingField = 12;
constexpr int RangeField = 14;
constexpr int ResistanceRangeField = 15;
constexpr int CapacitanceRangeField = 16;
constexpr int FieldsPerInput = 10;

/// One bit for each input.
constexpr int AutoRangeField = 115;

// Byte 2 of input A's coupling field tells which field holds the range.
constexpr int ResistanceEncoding = 3;
constexpr int CapacitanceEncoding = 5;
constexpr int FixedRangeFunction = 16;

// The upper ends of the decades, of which the first has the index -2.
constexpr double SignalLimits[] = {0.005, 0.05, 0.5, 5, 50, 500};
constexpr double ComponentLimits[] = {50, 500, 5e3, 5e4, 5e5, 5e6};
constexpr int LowestDecade = -2;

/// Byte 0 is the function, and from `FirstOperandByte` on come its operands.
constexpr int MathField = 45;
constexpr int FirstOperandByte = 4;

int decadeOf(double value, std::span<const double> limits)
{
    return LowestDecade + static_cast<int>(std::ranges::upper_bound(limits, value) - limits.begin());
}

double fieldValue(ByteView setup, int id)
{
    return GenBinStrToSingle(InsSetupField(setup, id));
}

/// The units 8, 9 and 10 are those of probes that divide the signal.
double probeFactor(int unit)
{
    constexpr int FirstProbe = 8;
    constexpr double Factors[] = {1000, 100, 10};
    return unit >= FirstProbe && unit - FirstProbe < std::ssize(Factors) ? Factors[unit - FirstProbe] : 1;
}

int rangeDecade(ByteView setup, int input, int unit)
{
    const ByteView coupling = InsSetupField(setup, CouplingField);
    const int encoding = input == 0 ? BaByteAt(coupling, 2) : 0;
    if (encoding != ResistanceEncoding && encoding != CapacitanceEncoding) {
        constexpr int Divisions = 8;
        const double perDivision = fieldValue(setup, RangeField + input * FieldsPerInput) / Divisions;
        return decadeOf(perDivision * probeFactor(unit), SignalLimits);
    }
    if (BaByteAt(coupling, 0) == FixedRangeFunction)
        return -1;
    return decadeOf(encoding == ResistanceEncoding ? fieldValue(setup, ResistanceRangeField)
                                                   : fieldValue(setup, CapacitanceRangeField) * 1e9,
                    ComponentLimits);
}

/// Of the actual setup. Empty while math is off.
ByteArray readMathField()
{
    const SetupBlock setup = InsReadSetup();
    const bool on = InsIs55x(ConnectedType) ? (BaByteAt(InsSetupField(setup, 36), 0) & 0x01) != 0
                                            : (BaByteAt(InsSetupField(setup, 35), 0) & 0x20) != 0;
    const ByteView field = on ? InsSetupField(setup, MathField) : ByteView();
    return {field.begin(), field.end()};
}

/// 0 unless it is one of the four codes that both a function and an operand have.
int mathCode(ByteView field, int index)
{
    const int code = BaByteAt(field, index);
    return code <= 3 ? code : 0;
}

}  // namespace

InputRange InsSetupInputRange(ByteView setup, int input)
{
    const int unit = BaByteAt(InsSetupField(setup, UnitField + input * FieldsPerInput), 0);
    const int coupling = BaByteAt(InsSetupField(setup, CouplingField + input * FieldsPerInput), 1);

    InputRange range{.RangeIndex = rangeDecade(setup, input, unit), .RangeUnit = unit};
    // Each of the units 3, 4 and 5 is a decade above the one before.
    if (unit >= 2 && unit <= 5) {
        range.RangeUnit = unit - 1;
        range.RangeIndex += unit - 2;
    }
    if (coupling == 15 || coupling == 16)
        range.AttenCode = coupling - 10;
    range.AutoRange = (BaByteAt(InsSetupField(setup, AutoRangeField), 0) & (1 << input)) != 0;
    return range;
}

int InsMathFunction()
{
    if (!InsHasReplay(ConnectedType))
        return 0;
    ProgrAdjEstim(InsSetupLen());
    return mathCode(readMathField(), 0);
}

int InsMathSource(int operand)
{
    return InsIs540(ConnectedType) ? mathCode(readMathField(), FirstOperandByte + operand) : 0;
}
