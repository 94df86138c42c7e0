// The numbers by which the instruments tell their readings, units and measuring functions apart.
#pragma once

#include <algorithm>
#include <initializer_list>

inline constexpr int MainReadingA = 11;
inline constexpr int SubReadingA = 12;
inline constexpr int RelativeReading = 19;
inline constexpr int MainReadingB = 21;
inline constexpr int SubReadingB = 22;
inline constexpr int FirstHarmonicsReading = 101;
inline constexpr int LastHarmonicsReading = 118;

constexpr bool MtIsAmong(int code, std::initializer_list<int> codes)
{
    return std::ranges::find(codes, code) != codes.end();
}

/// On all models but the 540 series, which has moved them to make room for two more main readings.
constexpr bool MtIsCursorReading(int code)
{
    return MtIsAmong(code, {31, 41, 53, 54, 55, 61, 71});
}

/// The main, sub, maximum, average and minimum readings of the two inputs of a 31x model.
constexpr bool MtIsInputReading(int code)
{
    return (code >= 11 && code <= 15) || (code >= 21 && code <= 25);
}

/// The readings that only the 313 has.
constexpr bool MtIsHarmonicsReading313(int code)
{
    return MtIsAmong(code, {81, 82, 91, 92}) || (code >= FirstHarmonicsReading && code <= LastHarmonicsReading);
}

enum MeterUnit {
    UnitNone = 0,
    UnitVolt = 1,
    UnitAmpere = 2,
    UnitOhm = 3,
    UnitWatt = 4,
    UnitFarad = 5,
    UnitSecond = 7,
    UnitHertz = 10,
    UnitDegrees = 11,
    UnitCelsius = 12,
    UnitFahrenheit = 13,
    UnitPercent = 14,
    UnitDbm50 = 15,
    UnitDbm600 = 16,
    UnitDbv = 17,
    UnitVar = 20,
    UnitVoltAmpere = 21,
    UnitVoltsPerHertz = 28,

    Unit31xSpeed = 20,
    Unit313KFactor = 24,
    Unit313Distortion = 25,
    Unit313Degrees = 26,
    Unit313OfRms = 27,
    Unit313OfFundamental = 28,
};

/// From 17 on, the meaning of a function depends on the model.
enum MeterFunction {
    FunctionNone = 0,
    FunctionDc = 1,
    FunctionAc = 2,
    FunctionAcDc = 3,
    FunctionPeakToPeak = 4,
    FunctionPeakMax = 5,
    FunctionPeakMin = 6,
    FunctionDutyLow = 9,
    FunctionDutyHigh = 10,
    FunctionFrequency = 11,
    FunctionPulseLow = 12,
    FunctionPulseHigh = 13,
    FunctionPhase = 14,
    FunctionDiode = 15,
    FunctionContinuity = 16,
    FunctionRiseTime = 33,
    FunctionFallTime = 34,
};
