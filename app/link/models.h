// The instrument models: how they identify themselves, and what each can do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Documents store these codes.
enum class InstrumentType : std::int16_t {
    Unknown = -1,  ///< the last identification named no known model
    None = 0,      ///< before the first identification
    Brask311 = 7,
    Brask312 = 8,
    Brask311V2 = 9,  ///< only from `InsEffectiveType`
    Brask313 = 10,
    Brask551 = 16,
    Brask554 = 17,
    Brask557 = 18,
    Brask551B = 19,
    Brask551C = 20,
    Brask554B = 21,
    Brask554C = 22,
    Brask557B = 23,
    Brask557C = 24,
    Brask557Vexa = 25,
    Brask731C = 26,
    Brask742C = 27,
    Brask540_329 = 28,
    Brask540_339 = 29,
    Brask540_319 = 30,
    Brask540_317 = 31,
    Brask540_327 = 32,
    Brask540_337 = 33,
    Brask540_347 = 34,
};

// The groups of models.

constexpr bool InsIsBetween(InstrumentType type, InstrumentType first, InstrumentType last)
{
    return first <= type && type <= last;
}

/// 7, 8 and 10.
constexpr bool InsIs31x(InstrumentType type)
{
    return type == InstrumentType::Brask311 || type == InstrumentType::Brask312 || type == InstrumentType::Brask313;
}

/// 16 to 18: the 55x models without a suffix.
constexpr bool InsIs55x(InstrumentType type)
{
    return InsIsBetween(type, InstrumentType::Brask551, InstrumentType::Brask557);
}

/// 19, 21 and 23, whose wide display is monochrome.
constexpr bool InsIs55xB(InstrumentType type)
{
    return type == InstrumentType::Brask551B || type == InstrumentType::Brask554B || type == InstrumentType::Brask557B;
}

/// 26 and 27.
constexpr bool InsIs7xx(InstrumentType type)
{
    return type == InstrumentType::Brask731C || type == InstrumentType::Brask742C;
}

/// 28 to 34.
constexpr bool InsIs540(InstrumentType type)
{
    return InsIsBetween(type, InstrumentType::Brask540_329, InstrumentType::Brask540_347);
}

/// 28 to 30.
constexpr bool InsHasFourInputs(InstrumentType type)
{
    return InsIsBetween(type, InstrumentType::Brask540_329, InstrumentType::Brask540_319);
}

constexpr int InsInputCount(InstrumentType type)
{
    return InsHasFourInputs(type) ? 4 : 2;
}

/// 31 to 34.
constexpr bool InsIs540TwoInputs(InstrumentType type)
{
    return InsIs540(type) && !InsHasFourInputs(type);
}

/// 19 to 34, with a display of 320 by 240 pixels.
constexpr bool InsIsWideScreen(InstrumentType type)
{
    return InsIsBetween(type, InstrumentType::Brask551B, InstrumentType::Brask540_347);
}

/// 16 to 34: all but the 31x models.
constexpr bool InsHasReplay(InstrumentType type)
{
    return InsIs55x(type) || InsIsWideScreen(type);
}

constexpr bool InsIsKnown(InstrumentType type)
{
    return InsIs31x(type) || InsHasReplay(type);
}

// The instrument that was identified last. Disconnecting does not change these.

extern InstrumentType ConnectedType;
/// 0 when the instrument gave none.
extern double FirmwareVersion;

inline constexpr int MaxMemories = 41;

/// The counts of memories include the actual screen or setup, which is memory 0.
struct ModelCapabilities {
    int ScreenCount = 0;
    int WaveSourceCount = 0;
    int SetupCount = 0;
    int ScreenCountOffset =
        0;  ///< so many of the last memories are special ones, which the instrument counts from 1001
    bool MeterAvailable = false;
    bool ReplayAvailable = false;

    bool operator==(const ModelCapabilities&) const = default;
};

extern ModelCapabilities ModelCaps;

ModelCapabilities InsCapabilities(InstrumentType type, double firmware);

/// The connected model takes reference waveforms.
bool InsFw6OrLater();
/// The connected model sends run-length screens, and keeps waveforms in its memories.
bool InsFw7OrLater();
/// `ConnectedType`, but `Brask311V2` for a 311 from firmware 2 on.
InstrumentType InsEffectiveType();

// Identification. The text is the reply to "ID", such as "BRASK 557C;V07.04".

InstrumentType InsTypeFromId(std::string_view identification);
double InsFirmwareVersion(std::string_view identification, InstrumentType type);
/// "BRASK557C", or "UNKNOWN".
std::string_view InsModelName(InstrumentType type);
/// The name of `ConnectedType` when it is known, else empty. The texts' "@3" shows it (`LangSetModelName`).
std::string InsConnectedModelName();

constexpr double InsMinFirmware()
{
    return 0;
}

/// "V7.04"
std::string InsFmtVersion(double version);

// Facts by model.

bool InsBaudAllowed(InstrumentType type, int rate);
int InsDefaultBaud(InstrumentType type);

/// The size in pixels that a screen takes up with its margins, from side to side.
int InsScreenHeight(InstrumentType type, bool ratio43);
/// The height in pixels of every model's screen with its margin of 8 pixels all round.
inline constexpr int ScreenDisplayHeight = 256;

/// The number by which the connected model knows a waveform source; 0 when it has none.
int InsTraceCode(int source);

// The bytes to expect from the connected model, for the progress display.

enum class WavePart { Header = 0, Samples = 1, Both = 2 };

int InsWaveSize(int source, WavePart part, bool replayFrame);
int InsScreenSizeEstimate();
int InsSetupLen();
