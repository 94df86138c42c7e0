/*
 * Builds the waveform records that the simulated instrument sends: a header with units, scales and
 * time, then the samples. `makeWaveform` picks the coding and the time step and hands the same
 * ones to `makeHeader` and `makeSamples`, because the header's scales are what turns the levels
 * back into readings. Signals are computed in screen divisions from the time and the state, and
 * become levels only when they are written. An uploaded reference skips the sampling: its stored
 * bytes follow a fresh header.
 */
#include "tools/simulator/traces.h"

#include "tools/simulator/fields.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace simulator {
namespace {

constexpr int InputA = InputCodes[0];
constexpr int InputB = InputCodes[1];
constexpr int InputC = InputCodes[2];
constexpr int InputD = InputCodes[3];

constexpr int Volt = 1;
constexpr int Ampere = 2;
constexpr int Second = 7;
constexpr int XDivisions = 10;
constexpr int YDivisions = 8;
constexpr int SamplesPerDivision = 50;

/// How levels are put on the wire.
struct Coding {
    int formatBits;
    int width;
    int levelsPerDivision;
    int zeroLevel;
    std::array<int, 3> reservedLevels;  ///< Over range, invalid, no value.
};

// A level is `zeroLevel` plus the divisions times `levelsPerDivision`: 2 divisions give 178 in
// bytes and 10000 in words. The four divisions on either side of zero take 28 to 228 in bytes,
// clear of the reserved levels.
constexpr Coding UnsignedBytes = {0x01, 1, 25, 128, {247, 9, 0}};
constexpr Coding SignedWords = {0x82, 2, 5000, 0, {32767, -32767, -32768}};

double unitsPerDivision(int inputCode)
{
    return inputCode == InputA || inputCode == MathCode ? 100 : inputCode == InputC ? 5 : 2;
}

/// In divisions: one value, minimum and maximum, or those two and the mean.
std::vector<double> sampleAt(const Model& model, const State& state, int code, double seconds)
{
    const int kind = code % 10;
    if (kind == TrendPlot) {
        // Adding the code shifts the slow wave, so that the trends of two inputs differ.
        const double mean = 2.3 + 0.3 * std::sin(seconds / 40 + code) + 0.05 * std::sin(seconds / 3);
        return {mean - 0.15, mean + 0.15, mean};
    }
    const double value = deflection(code - kind, seconds, state);
    if (kind == Envelope)
        return {value - 0.2, value + 0.2};
    if (kind == Reference)
        return {0.8 * value};
    // This family sends minimum and maximum even for the plain trace.
    if (model.family == Family::Series31x)
        return {value - 0.02, value + 0.02};
    return {value};
}

std::string makeSamples(const Model& model, const State& state, int code, const Coding& coding, double interval)
{
    constexpr std::array LayoutBits = {0x00, 0x40, 0x60};

    // The number of values from `sampleAt` selects the layout, so that the marker agrees with what
    // follows: a trend in signed words has three values and begins with 0x82 | 0x60 = 0xE2.
    std::string data = bytes({coding.formatBits | LayoutBits.at(sampleAt(model, state, code, 0).size() - 1)});
    for (const int level : coding.reservedLevels)
        data += bigEndian(level, coding.width);
    // Counts samples, not levels: 500 samples of an envelope are 1000 levels.
    data += bigEndian(state.sampleCount, 2);
    for (int index = 0; index < state.sampleCount; ++index) {
        for (const double value : sampleAt(model, state, code, index * interval))
            data += bigEndian(coding.zeroLevel + std::lround(value * coding.levelsPerDivision), coding.width);
    }
    return data;
}

/// Tells the program which other trace belongs to this input.
int companionFlags(const State& state, int code)
{
    // Only the plain trace names companions; with envelope and reference both active it gives 4 |
    // 8 = 12.
    if (code % 10 != 0)
        return 0;
    return (state.activeTraces.contains(code + Envelope) ? 4 : 0) |
           (state.activeTraces.contains(code + Reference) ? 8 : 0);
}

/// `interval` is the time between two samples of a made-up trace, which sets the time per division; `sampleInterval` is
/// that of the samples sent.
std::string makeHeader(const Model& model, const State& state, int code, const Coding& coding, double interval,
                       double sampleInterval)
{
    constexpr int Ladder125 = 1;

    const int inputCode = code - code % 10;
    const double perDivision = unitsPerDivision(inputCode);
    const double levelUnit = perDivision / coding.levelsPerDivision;
    const Timestamp& time = state.time;

    const std::string units = bytes({inputCode == InputC ? Ampere : Volt, Second});
    // The reading at level 0 comes first, and the third number is the step of one level. For input
    // A in bytes the step is 100 / 25 = 4 and the start -512, so level 178 reads -512 + 712 = 200,
    // which is 2 divisions.
    const std::string scales = decimalReal(-coding.zeroLevel * levelUnit) + decimalReal(0) + decimalReal(levelUnit) +
                               decimalReal(sampleInterval);
    const std::string stamp = padded(time.year, 4) + padded(time.month, 2) + padded(time.day, 2) +
                              padded(time.hour, 2) + padded(time.minute, 2) + padded(time.second, 2);
    if (model.family == Family::Series31x)
        return bytes({0, code % 10 == TrendPlot ? 2 : 1, 0}) + units + scales + stamp;

    const std::string grid = bigEndian(YDivisions, 2) + bigEndian(XDivisions, 2) + decimalReal(perDivision) +
                             decimalReal(SamplesPerDivision * interval) + bytes({Ladder125, Ladder125});
    return bytes({companionFlags(state, code)}) + units + grid + scales + decimalReal(0) + decimalReal(0) + stamp;
}

/// An uploaded reference is the marker, the three reserved levels, the count of pairs (high byte first) and the pairs.
int uploadedPairs(std::string_view reference)
{
    constexpr std::size_t CountAt = 4;
    if (reference.size() < CountAt + 2)
        return 0;
    // Without the casts a byte above 127 would count as negative where `char` is signed; 0x01 0xF4
    // gives 256 + 244 = 500.
    return static_cast<unsigned char>(reference[CountAt]) * 256 + static_cast<unsigned char>(reference[CountAt + 1]);
}

}  // namespace

double deflection(int inputCode, double seconds, const State& state)
{
    const double phase = 2 * std::numbers::pi * 50 * seconds + 0.1 * (state.sweep + state.replayPosition);
    const double mains = 3.25 * (std::sin(phase) + 0.08 * std::sin(3 * phase) + 0.04 * std::sin(5 * phase));
    // At phase shift 0 every 25th sample falls on a zero crossing; the 0.01 keeps rounding from
    // deciding the sign there.
    const double square = std::sin(2 * phase + 0.01) >= 0 ? 1.25 : -1.25;
    switch (inputCode) {
    case InputA:
        return mains;
    case InputB:
        return square;
    case InputC:
        return 2 * std::sin(phase - 0.5);
    case InputD:
        return std::asin(std::sin(3 * phase));
    default:
        // The sum is made in units, not divisions: 1.25 divisions of B at 2 units each are 2.5, or
        // 0.025 divisions at 100.
        return mains + square * unitsPerDivision(InputB) / unitsPerDivision(MathCode);
    }
}

bool hasTrace(const Model& model, int code)
{
    if (code == MathCode)
        return model.family != Family::Series31x;
    // An input that is not in the list gets the index 4, which a model of up to four inputs
    // refuses. The same goes for 31 to 33, since the sum has only its plain trace.
    const auto input = std::ranges::find(InputCodes, code - code % 10) - InputCodes.begin();
    return input < model.inputs && code % 10 <= (model.hasColorScreen() ? Reference : TrendPlot);
}

Waveform makeWaveform(const Model& model, const State& state, int code)
{
    const bool trend = code % 10 == TrendPlot;
    // At 0.0002 s, 50 samples make a division of 0.01 s, so ten divisions show five mains periods.
    const double interval = trend ? 1 : 0.0002;
    if (const auto uploaded = state.references.find(code); uploaded != state.references.end()) {
        // An uploaded reference fills the width of the screen, however few pairs it holds.
        const double spread = interval * XDivisions * SamplesPerDivision / std::max(uploadedPairs(uploaded->second), 1);
        // 250 pairs lie 0.0002 * 500 / 250 = 0.0004 s apart, while the time per division still
        // follows `interval`. A count of 0 is taken as 1 to avoid dividing by zero.
        return {makeHeader(model, state, code, UnsignedBytes, interval, spread), uploaded->second};
    }

    const Coding& coding = model.family == Family::Series31x && !trend ? UnsignedBytes : SignedWords;
    return {makeHeader(model, state, code, coding, interval, interval),
            makeSamples(model, state, code, coding, interval)};
}

}  // namespace simulator
