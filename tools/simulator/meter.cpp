/*
 * Makes up the readings of a simulated instrument and writes them as text. `makeReadings` builds a
 * list for each mode from a few fixed quantities, varied by family, model and number of inputs.
 * `describeReading` renders the fixed properties of one reading, and `takeValue` its changing
 * value. That value comes from the reading's script if it has one, and otherwise from a wave over
 * the query number, so the same query gives the same text.
 */
#include "tools/simulator/meter.h"

#include "tools/simulator/fields.h"

#include <algorithm>
#include <cmath>

namespace simulator {
namespace {

using Readings = std::vector<Reading>;

// `value` is in whole units, and `exponent` is the power of ten of the last digit shown: -1 shows
// tenths. `drift` is the farthest that the value strays to either side.
struct Quantity {
    int function;
    int unit;
    int exponent;
    double value;
    double drift;
};

constexpr Quantity MainsVoltage = {2, 1, -1, 230, 2.5};
constexpr Quantity MainsFrequency = {11, 10, -2, 50, 0.08};
constexpr Quantity SupplyVoltage = {1, 1, -3, 2.5, 0.05};
constexpr Quantity ClockFrequency = {11, 10, -1, 100, 0.4};
constexpr Quantity LoadCurrent = {2, 2, -2, 7.07, 0.3};
constexpr Quantity Ripple = {2, 1, -4, 0.125, 0.01};
constexpr Quantity CursorVoltage = {0, 1, -1, 162.5, 1};
constexpr Quantity CursorDistance = {0, 7, -5, 0.02, 0};

// The factor scales the value but not the drift: 230 with 1.012 becomes 232.76 and still strays by
// up to 2.5.
Reading measure(int code, int source, const Quantity& quantity, double factor = 1)
{
    return {.code = code,
            .source = source,
            .unit = quantity.unit,
            .function = quantity.function,
            .exponent = quantity.exponent,
            .value = quantity.value * factor,
            .drift = quantity.drift};
}

Readings readings31x(const Model& model)
{
    Readings readings = {measure(11, 1, MainsVoltage),        measure(12, 1, MainsFrequency),
                         measure(21, 2, SupplyVoltage),       measure(22, 2, ClockFrequency),
                         measure(13, 1, MainsVoltage, 1.012), measure(14, 1, MainsVoltage),
                         measure(15, 1, MainsVoltage, 0.988)};
    if (model.name != "311")
        readings.insert(readings.end(), {measure(31, 1, CursorVoltage), measure(71, 1, CursorDistance)});
    return readings;
}

Readings mainReadings(const Model& model)
{
    Readings readings = {measure(11, 1, MainsVoltage), measure(21, 2, SupplyVoltage)};
    if (model.family == Family::Series540) {
        const bool fourInputs = model.inputs == 4;
        // Codes 31 and 41 belong to inputs 3 and 4 where these exist. Otherwise they carry second
        // readings of inputs 1 and 2.
        readings.push_back(fourInputs ? measure(31, 3, LoadCurrent) : measure(31, 1, MainsFrequency));
        readings.push_back(fourInputs ? measure(41, 4, Ripple) : measure(41, 2, ClockFrequency));
    }
    return readings;
}

Readings scopeReadings(const Model& model)
{
    const bool is540 = model.family == Family::Series540;
    Readings readings = mainReadings(model);
    // `mainReadings` has already used 31 and 41 on the 540 series, so the cursor readings take
    // other codes there and no code occurs twice in the list.
    readings.push_back(measure(is540 ? 61 : 31, 1, CursorVoltage));
    readings.push_back(measure(is540 ? 72 : 71, 1, CursorDistance));
    readings.push_back(measure(is540 ? 71 : 41, 1, CursorVoltage, -1));
    // Applies to the reading pushed last, so it has to stay directly behind that line.
    readings.back().available = false;
    return readings;
}

Readings harmonicsReadings()
{
    constexpr Quantity Distortion = {0, 14, -1, 8.9, 0.3};
    return {measure(101, 1, MainsVoltage), measure(102, 1, Distortion), measure(103, 1, MainsFrequency)};
}

}  // namespace

std::map<Mode, Readings> makeReadings(const Model& model)
{
    // This family gets an entry for one mode only, so a lookup of another mode finds nothing.
    if (model.family == Family::Series31x)
        return {{Mode::Scope, readings31x(model)}};
    return {{Mode::Scope, scopeReadings(model)},
            {Mode::Meter, {measure(11, 1, MainsVoltage), measure(19, 1, MainsVoltage, 0.01)}},
            {Mode::Harmonics, harmonicsReadings()},
            {Mode::ScopeTrend, mainReadings(model)},
            {Mode::ScopeRecord, mainReadings(model)},
            {Mode::MeterTrend, {measure(11, 1, MainsVoltage)}}};
}

std::string describeReading(const Reading& reading)
{
    std::string line;
    // The unit comes before the function, the reverse of their order in `Quantity`. An available
    // mains voltage with code 11 that is not relative gives "11,1,1,1,2,0,1E-1".
    for (const int field : {reading.code, reading.available ? 1 : 0, reading.source, reading.unit, reading.function,
                            reading.relative ? 1 : 0})
        line += std::to_string(field) + ',';
    return line + "1E" + std::to_string(reading.exponent);
}

std::string takeValue(Reading& reading, int query)
{
    if (!reading.script.empty()) {
        std::string text = reading.script.front();
        // The last text stays in the script and answers all later queries: "a", "b" gives a, b, b
        // and so on.
        if (reading.script.size() > 1)
            reading.script.pop_front();
        return text;
    }
    // The code sets the pace, 1.22 for code 11 and 1.42 for code 21, so that readings do not move
    // in step. The weights 0.8 and 0.2 keep the wobble within one drift.
    const double pace = 1 + reading.code / 50.0;
    const double wobble = 0.8 * std::sin(0.05 * pace * query) + 0.2 * std::sin(0.5 * pace * query);
    const double value = reading.value + reading.drift * wobble;
    // Rounds the exponent down to a multiple of three. 0.125 has the logarithm -0.9, which gives
    // -3, and with the exponent -4 one decimal is left: "125.0E-3". Zero has no logarithm and is
    // handled apart.
    const int prefix = value == 0 ? 0 : 3 * static_cast<int>(std::floor(std::log10(std::abs(value)) / 3));
    return fixed(value / std::pow(10.0, prefix), std::max(0, prefix - reading.exponent)) + (prefix < 0 ? "E" : "E+") +
           std::to_string(prefix);
}

}  // namespace simulator
