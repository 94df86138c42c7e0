// Everything the simulated instrument knows. Tests read and change it; bytes are held in `std::string`.
#pragma once

#include "tools/simulator/screen_formats.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace simulator {

/// With the numbers of "QI 50" and "IM".
enum class Mode { Scope = 1, Meter = 2, Harmonics = 3, ScopeTrend = 10, ScopeRecord = 11, MeterTrend = 12 };

/// The data of the two records that answer "QW".
struct Waveform {
    std::string header;
    std::string samples;
};

/// A line of the list that answers "QM".
struct Reading {
    int code = 11;
    bool available = true;
    int source = 1;
    int unit = 1;
    int function = 1;
    bool relative = false;
    int exponent = -3;                    ///< Of the last digit.
    double value = 1.0;                   ///< The reading drifts around this...
    double drift = 0.0;                   ///< ...by so much.
    std::deque<std::string> script = {};  ///< Value texts to send instead, one per query. The last one stays.
};

/// The fields of a setup by their id.
using Setup = std::map<int, std::string>;

struct State {
    std::string identity;  ///< "BRASK 557C;V07.04"
    int baud = 1200;
    bool ready = true;
    bool hold = false;
    /// While this is set and `hold` is not, waveforms and screens are refused. The 31x models read while running.
    bool needsHold = false;
    /// A menu is open on the instrument's display: it refuses to measure, hold, run or hand over data, and says why
    /// in bit 3 of "ST".
    bool menuOpen = false;
    int statusByte = 0;  ///< Answers "ST", with bit 3 for `menuOpen`.
    Mode mode = Mode::Scope;
    Timestamp time;  ///< The instrument's clock. It stands still, so that answers can be compared.
    int sweep = 0;   ///< Moves the signals a little. Grows when the instrument is set running.

    Setup setup;                    ///< The actual one.
    std::map<int, Setup> memories;  ///< At first 1, 2, 5 and, if the model has it, 1001. Each has a screen as well.

    /// The codes that "QW" answers: at first the inputs and their trend plots. A further one adds itself to the header
    /// flags (12, 13 and so on) or, for 30, to the setup as the sum of A and B.
    std::set<int> activeTraces;
    int sampleCount = 500;                  ///< Of a made-up trace; at most 65535.
    std::map<int, Waveform> waveforms;      ///< Sent in place of the made-up trace of that code.
    std::map<int, std::string> references;  ///< The data uploaded with "PW", by trace code.

    int replayCount = 10;
    int replayPosition = 0;  ///< 0 is the newest frame, older ones are negative.

    std::vector<int> keys;              ///< All that were pressed.
    std::optional<Picture> screen;      ///< Sent in place of every made-up screen.
    Picture lastScreen;                 ///< What the latest screen request was answered with.
    bool printsCompressed = true;       ///< False: monochrome models refuse "QP n,10,B".
    std::size_t printBlockSize = 1024;  ///< Data bytes in a screen block.

    std::map<Mode, std::vector<Reading>> readings;  ///< The 31x models only use those of `Mode::Scope`.
};

/// The bytes that "QS" sends, from "#0" up to the last check byte.
std::string encodeSetup(const Setup& setup);

}  // namespace simulator
