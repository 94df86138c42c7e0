// The table of the readings that the connected instrument offers.
#pragma once

#include "app/link/control.h"
#include "app/link/setup_values.h"

#include <array>
#include <span>
#include <string>

/// How the value of a 31x reading is cut to the digits of the instrument's display.
enum class FormatKind {
    Ranged,  ///< as the input's range has it
    Decibels,
    Frequency,
    Percent,
    Duration,
    Temperature,
    Resistance,
    Speed,
    DiodeVoltage,
    Capacitance,
    Peak,
    WholeDegrees,
};

struct ReadingFlags {
    FormatKind Kind = FormatKind::Ranged;
    bool Signed = false;     ///< Three digits and a decimal, always with a sign, whatever the kind.
    bool Plus = false;       ///< A value without a sign gets "+".
    bool Companion = false;  ///< The display range follows the input's sub reading.
};

struct MeterReading {
    bool Valid = false;        ///< The entry holds a reading.
    bool Displayable = false;  ///< It may be offered for selection.
    bool Enabled = false;      ///< The instrument reports it as available.
    bool Selected = false;
    int Code = 0;  ///< The instrument's number for it.
    ReadingFlags Flags;
    int RecWindow = 0;     ///< The window that records it, or 0.
    int TraceIndex = 0;    ///< Its trace in that window.
    std::string Name;      ///< Together with `Unit`, identifies the quantity.
    std::string RawValue;  ///< The cleaned reply; empty if there is no value.
    std::string Unit;
    std::string Label;
    std::string ValueText;  ///< With "." as decimal point, or one of the overload texts.
    std::string UnitText;   ///< With the prefix that goes with `ValueText`.
    int SampleCount = 0;    ///< Since the recording started.
    int Decimals = 0;       ///< The decimal exponent of its resolution.
    int KwrChannel = 0;     ///< Its channel in the recording file.

    bool selectable() const { return Valid && Displayable && Enabled; }
};

inline constexpr int MaxReadings = 32;

/// The valid entries stand at the front.
extern std::array<MeterReading, MaxReadings> MeterReadings;

/// Entries of `MeterReadings`, in the order in which they are queried and recorded.
using ReadingList = std::span<MeterReading* const>;

/// Reads the acquisition mode. False if the instrument gives no readings.
bool MtCheckMode();

void MtClearTable();

/// Fills the cleared table from the instrument, after `MtCheckMode`. False, with a message, if the query failed.
bool MtBuildTable();

/// What the selection dialog adds to its text ids: 50 in scope mode, else 0.
int MtSelTextOffset();
