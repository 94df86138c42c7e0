/*
 * Finds the text that names a reading in the current acquisition mode, and the prefix that tells
 * its number and source. The names lie in runs of consecutive texts, so a reading's place in a
 * table of quantities is also its distance from the first text of the run. `MtNameId` picks the
 * run by mode and reading code and returns nothing for a combination without a name.
 * `MtNamePrefix` works on its own and gives text in the two scope modes only. The 540 series
 * numbers its readings differently, so most lookups depend on the model.
 */
#include "app/screens/meter/reading_names.h"

#include "app/screens/meter/instrument_codes.h"
#include "app/services/general.h"
#include "app/services/language.h"
#include "texts/meter.h"

#include <algorithm>
#include <span>

namespace {

// Function and unit count only as a pair: function 26 is the RMS voltage with volts, but the power
// factor without a unit.
struct Quantity {
    int Function;
    int Unit;

    bool operator==(const Quantity&) const = default;
};

constexpr Quantity VoltsPwm = {25, UnitVolt};
constexpr Quantity VoltsRms = {26, UnitVolt};
constexpr Quantity VoltsPerHertz = {28, UnitVoltsPerHertz};
constexpr Quantity VoltsAcPwm = {32, UnitVolt};
// The unit matters here too, since function 33 with seconds is a rise time.
constexpr Quantity VoltsAcPwm540 = {33, UnitVolt};

// The tables are in the order of their runs of texts.

// clang-format off
constexpr Quantity ScopeQuantities[] = {
    {FunctionDc, UnitVolt}, {FunctionDc, UnitAmpere}, {FunctionDc, UnitCelsius}, {FunctionDc, UnitFahrenheit},
    {FunctionDc, UnitDbm50}, {FunctionDc, UnitDbm600}, {FunctionDc, UnitDbv},
    {FunctionAc, UnitVolt}, {FunctionAc, UnitAmpere},
    {FunctionAc, UnitDbm50}, {FunctionAc, UnitDbm600}, {FunctionAc, UnitDbv},
    {FunctionAcDc, UnitVolt}, {FunctionAcDc, UnitAmpere},
    {FunctionAcDc, UnitDbm50}, {FunctionAcDc, UnitDbm600}, {FunctionAcDc, UnitDbv},
    {FunctionPeakToPeak, UnitVolt}, {FunctionPeakToPeak, UnitAmpere},
    {FunctionPeakMax, UnitVolt}, {FunctionPeakMax, UnitAmpere},
    {FunctionPeakMin, UnitVolt}, {FunctionPeakMin, UnitAmpere},
    {FunctionDutyLow, UnitPercent}, {FunctionDutyHigh, UnitPercent}, {FunctionFrequency, UnitHertz},
    {FunctionPulseLow, UnitSecond}, {FunctionPulseHigh, UnitSecond}, {FunctionPhase, UnitDegrees},
    {18, UnitVar}, {19, UnitVoltAmpere}, {20, UnitWatt}, {26, UnitNone},
};

// The diode and continuity tests have to stay last, because `RelativeQuantities` is this table
// without its end.
constexpr Quantity MeterQuantities[] = {
    {FunctionDc, UnitVolt}, {FunctionDc, UnitAmpere}, {FunctionDc, UnitOhm},
    {FunctionDc, UnitCelsius}, {FunctionDc, UnitFahrenheit},
    {FunctionAc, UnitVolt}, {FunctionAc, UnitAmpere}, {FunctionAcDc, UnitVolt}, {FunctionAcDc, UnitAmpere},
    {FunctionDiode, UnitVolt}, {FunctionContinuity, UnitOhm},
};
// clang-format on

// Each run of names has one name for each quantity of its table.
constexpr int LastScopeQuantity = static_cast<int>(std::size(ScopeQuantities)) - 1;
constexpr int LastMeterQuantity = static_cast<int>(std::size(MeterQuantities)) - 1;
// These stop the build when a quantity is added to a table but not to every run of texts, or the
// other way round; otherwise the names after it would shift. They compare only the ends, so two
// swapped entries go unnoticed.
static_assert(Text::ScopeVoltsDc + LastScopeQuantity == Text::ScopePowerFactor);
static_assert(Text::SecondScopeVoltsDc + LastScopeQuantity == Text::SecondScopePowerFactor);
static_assert(Text::TrendVoltsDc + LastScopeQuantity == Text::TrendPowerFactor);
static_assert(Text::SecondTrendVoltsDc + LastScopeQuantity == Text::SecondTrendPowerFactor);
static_assert(Text::MeterVoltsDc + LastMeterQuantity == Text::MeterContinuity);
static_assert(Text::MeterTrendVoltsDc + LastMeterQuantity == Text::MeterTrendContinuity);

/// The three kinds of power and the power factor, which always take both inputs: the names from the reactive power on.
constexpr auto PowerQuantities =
    std::span(ScopeQuantities).last<TextNumber(Text::ScopePowerFactor) - TextNumber(Text::ScopeReactivePower) + 1>();

/// There is no relative diode or continuity test: the relative names end before them.
constexpr auto RelativeQuantities =
    std::span(MeterQuantities).first<TextNumber(Text::RelativeAmpsAcDc) - TextNumber(Text::RelativeVoltsDc) + 1>();
static_assert(Text::MeterVoltsDc + static_cast<int>(RelativeQuantities.size()) == Text::MeterDiode);

// The order is that of the columns in `CursorName`: a new unit needs a text in each row.
constexpr int CursorUnits[] = {UnitVolt, UnitAmpere, UnitCelsius, UnitFahrenheit};
constexpr int CursorReadings[] = {31, 41, 53, 54, 55, 61};
// The same rows under other numbers: 61 is the first cursor on the 540 series and the difference
// on the others. The row, not the code, leads to the text.
constexpr int CursorReadings540[] = {61, 71, 73, 74, 75, 62};
constexpr int DifferenceRow = 5;
static_assert(std::size(CursorReadings) == std::size(CursorReadings540));
// The names run by reading, and within a reading by unit.
static_assert(Text::ScopeCursor1Volts + (static_cast<int>(std::size(CursorReadings) * std::size(CursorUnits)) - 1) ==
              Text::ScopeCursorDifferenceFahrenheit);
// Watts have a run of their own with one name per reading, so they are not among the cursor units.
static_assert(Text::ScopeCursor1Watts + (static_cast<int>(std::size(CursorReadings)) - 1) ==
              Text::ScopeCursorDifferenceWatts);

template <typename Table, typename Entry>
std::optional<int> IndexIn(const Table& table, const Entry& entry)
{
    const auto found = std::ranges::find(table, entry);
    return found == std::end(table) ? std::nullopt : std::optional(static_cast<int>(found - std::begin(table)));
}

std::optional<TextId> NameInRun(TextId first, std::span<const Quantity> run, const ListedReading& listed)
{
    // Volts with `FunctionAc` are entry 7 of `ScopeQuantities`, so the name is the eighth text of
    // the run.
    const auto index = IndexIn(run, Quantity{listed.Function, listed.UnitCode});
    return index ? std::optional(first + *index) : std::nullopt;
}

bool IsMainReading(int code, InstrumentType model)
{
    // On other models 31 and 41 are cursors, so the code alone does not tell.
    return code == MainReadingA || code == MainReadingB || (InsIs540(model) && (code == 31 || code == 41));
}

/// The 540 series names all its main readings like the first.
bool HasSecondNames(int code, InstrumentType model)
{
    return code == MainReadingB && !InsIs540(model);
}

std::optional<TextId> MainScopeName(const ListedReading& listed, InstrumentType model)
{
    const Quantity quantity = {listed.Function, listed.UnitCode};
    const bool second = HasSecondNames(listed.Code, model);
    // These special voltages are not in `ScopeQuantities` and are tested first. The first three
    // have one name for both readings.
    if (quantity == VoltsPwm)
        return Text::ScopeVoltsPwm;
    if (quantity == VoltsRms)
        return Text::ScopeVoltsRms;
    if (quantity == VoltsPerHertz && InsIs540(model))
        return Text::ScopeVoltsPerHertz;
    // A model without the wide screen goes on to the table, which has no such entry, and gets no
    // name.
    if (InsIsWideScreen(model) && quantity == (InsIs540(model) ? VoltsAcPwm540 : VoltsAcPwm))
        return second ? Text::SecondScopeVoltsAcPwm : Text::ScopeVoltsAcPwm;
    return NameInRun(second ? Text::SecondScopeVoltsDc : Text::ScopeVoltsDc, ScopeQuantities, listed);
}

std::optional<TextId> CursorName(const ListedReading& listed, InstrumentType model)
{
    const Quantity quantity = {listed.Function, listed.UnitCode};
    // The time between the cursors is outside the rows. It must be tested by model, because 71 is
    // the second cursor on the 540 series.
    if (listed.Code == (InsIs540(model) ? 72 : 71))
        return quantity == Quantity{FunctionNone, UnitSecond} ? std::optional(Text::ScopeCursorTime) : std::nullopt;
    // Only other models get here with 31; on the 540 series it is a main reading and goes to
    // `MainScopeName`.
    if (listed.Code == CursorReadings[0] && quantity == VoltsRms)
        return Text::ScopeVoltsRms;

    const auto row = IndexIn(InsIs540(model) ? CursorReadings540 : CursorReadings, listed.Code);
    // Rise and fall times take the place of the difference and have a function, so they must come
    // before the test that turns away readings with one. An empty `row` compares unequal.
    if (row == DifferenceRow && InsIsWideScreen(model)) {
        if (quantity == Quantity{FunctionRiseTime, UnitSecond})
            return Text::ScopeRiseTime;
        if (quantity == Quantity{FunctionFallTime, UnitSecond})
            return Text::ScopeFallTime;
    }
    if (!row || listed.Function != FunctionNone)
        return std::nullopt;
    if (listed.UnitCode == UnitWatt)
        return Text::ScopeCursor1Watts + *row;
    const auto column = IndexIn(CursorUnits, listed.UnitCode);
    // Reading 53 in amperes is row 2, column 1: 2 * 4 + 1 = 9 texts after the first cursor in
    // volts.
    const int rowStart = *row * static_cast<int>(std::size(CursorUnits));
    return column ? std::optional(Text::ScopeCursor1Volts + (rowStart + *column)) : std::nullopt;
}

std::string NumberText(int code, InstrumentType model)
{
    if (code == MainReadingA || code == MainReadingB)
        return LangStr(code == MainReadingA ? Text::PrefixFirstReading : Text::PrefixSecondReading);
    // Only 31 and 41 of the 540 series are left here and give 3 and 4; other codes have no number.
    return IsMainReading(code, model) ? std::to_string(code / 10) : "";
}

std::string SourceText(const ListedReading& listed, InstrumentType model)
{
    switch (listed.Source) {
    case 1:
        return LangStr(Text::PrefixInputA);
    case 2:
        return LangStr(Text::PrefixInputB);
    case 3:
        return InsIs540(model) ? "C" : "";
    case 4:
        return InsIs540(model) ? "D" : "";
    case 12:
        // The names of the power quantities already stand for both inputs, so the source would add
        // nothing.
        if (IndexIn(PowerQuantities, Quantity{listed.Function, listed.UnitCode}))
            return {};
        return LangStr(MtIsCursorReading(listed.Code) ? Text::PrefixMath : Text::PrefixAToB);
    case 21:
        return LangStr(Text::PrefixBToA);
    default:
        return {};
    }
}

}  // namespace

std::optional<TextId> MtNameId(const ListedReading& listed, InstrumentType model, AcquisitionMode mode)
{
    const int code = listed.Code;
    const bool is540 = InsIs540(model);
    switch (mode) {
    case AcquisitionMode::Scope:
        // The main readings must be sorted out first, as the codes 31 and 41 also appear among the
        // cursors of other models.
        return IsMainReading(code, model) ? MainScopeName(listed, model) : CursorName(listed, model);
    case AcquisitionMode::ScopeTrend:
        // The fourth main reading of the 540 series has no trend name; on the other models 41 is
        // no main reading anyway.
        if (IsMainReading(code, model) && code != 41)
            return NameInRun(HasSecondNames(code, model) ? Text::SecondTrendVoltsDc : Text::TrendVoltsDc,
                             ScopeQuantities, listed);
        break;
    case AcquisitionMode::Meter:
        // On the 540 series all four main readings have names here, on other models only the
        // first.
        if (is540 ? IsMainReading(code, model) : code == MainReadingA)
            return NameInRun(Text::MeterVoltsDc, MeterQuantities, listed);
        // A relative diode or continuity reading finds no entry in the shortened table and stays
        // without a name.
        if (!is540 && code == RelativeReading)
            return NameInRun(Text::RelativeVoltsDc, RelativeQuantities, listed);
        break;
    case AcquisitionMode::MeterTrend:
        if (!is540 && code == MainReadingA)
            return NameInRun(Text::MeterTrendVoltsDc, MeterQuantities, listed);
        break;
    case AcquisitionMode::Recorder:
        if (!is540 && InRangeLong(code, FirstHarmonicsReading, LastHarmonicsReading))
            return Text::HarmonicsRms + (code - FirstHarmonicsReading);
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::string MtNamePrefix(const ListedReading& listed, InstrumentType model, AcquisitionMode mode)
{
    if (mode != AcquisitionMode::Scope && mode != AcquisitionMode::ScopeTrend)
        return {};
    const std::string number = NumberText(listed.Code, model);
    const std::string source = SourceText(listed, model);
    if (number.empty() && source.empty())
        return {};
    // The separator stands only between two parts, while the end text follows even a single one.
    // Reading 31 of a 540 model with source 3 gives 3, the separator, C and the end.
    const std::string separator = number.empty() || source.empty() ? "" : LangStr(Text::PrefixSeparator);
    return number + separator + source + LangStr(Text::PrefixEnd);
}
