// The instrument models: how they identify themselves, and what each can do.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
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

inline constexpr int MaxMemories = 41;

// The table of models: one row for each, in `models.cpp`. Everything that the program does differently for one model
// follows from its row, from its family or, for the few quirks of a single model, from its code.

/// Models of one family speak alike, keep alike setups and show alike screens.
enum class ModelFamily : std::uint8_t {
    NoFamily,    ///< a code that no row has
    Series31x,   ///< 311, 312, 313
    Series55x,   ///< 551, 554, 557 without a suffix, with a display of 240 by 240 pixels
    Series55xB,  ///< 551B, 554B, 557B, whose wide display is monochrome
    Series55xC,  ///< 551C, 554C, 557C
    Vexa,        ///< 557VEXA, which takes keys by a command of its own and has a front panel of its own
    Series7xx,   ///< 731C, 742C, which stamp their setups
    Series540,   ///< the 540 series, with four inputs or two
};

/// The memories include the actual screen or setup, which is memory 0.
struct ModelMemories {
    int Count = 0;           ///< of setups, and of screens once the firmware keeps a screen in each
    int Special = 0;         ///< so many of the last are special ones, which the instrument counts from 1001
    int EarlyScreens = 0;    ///< the screens before `ScreensFrom`; 0 when every firmware keeps `Count`
    double ScreensFrom = 0;  ///< the firmware from which each memory holds a screen as well

    bool operator==(const ModelMemories&) const = default;
};

/// The short text that a model keeps with a setup: so many lines of so many characters. Both are 0 for none.
struct UserTextGrid {
    int Lines = 0;
    int LineLength = 0;

    bool operator==(const UserTextGrid&) const = default;
};

struct ModelInfo {
    InstrumentType Type = InstrumentType::Unknown;
    std::string_view Name = "UNKNOWN";       ///< as `InsModelName` gives it
    int Number = 0;                          ///< the digits of the identification
    std::optional<std::string_view> Suffix;  ///< what follows them; none: any that no row above has
    ModelFamily Family = ModelFamily::NoFamily;
    int Inputs = 0;
    ModelMemories Memories;
    UserTextGrid Text;
};

/// In the order in which an identification is matched.
std::span<const ModelInfo> InsModels();
/// The row of the model, or one of family `NoFamily` with no inputs, memories or text.
const ModelInfo& InsModelInfo(InstrumentType type);

inline ModelFamily InsFamily(InstrumentType type)
{
    return InsModelInfo(type).Family;
}

// The groups of models, by family.

inline bool InsIs31x(InstrumentType type)
{
    return InsFamily(type) == ModelFamily::Series31x;
}

/// The 55x models without a suffix.
inline bool InsIs55x(InstrumentType type)
{
    return InsFamily(type) == ModelFamily::Series55x;
}

/// The 55x models whose wide display is monochrome.
inline bool InsIs55xB(InstrumentType type)
{
    return InsFamily(type) == ModelFamily::Series55xB;
}

inline bool InsIs7xx(InstrumentType type)
{
    return InsFamily(type) == ModelFamily::Series7xx;
}

inline bool InsIs540(InstrumentType type)
{
    return InsFamily(type) == ModelFamily::Series540;
}

inline bool InsHasFourInputs(InstrumentType type)
{
    return InsModelInfo(type).Inputs == 4;
}

/// 2 for a code that no row has.
inline int InsInputCount(InstrumentType type)
{
    return InsHasFourInputs(type) ? 4 : 2;
}

inline bool InsIs540TwoInputs(InstrumentType type)
{
    return InsIs540(type) && !InsHasFourInputs(type);
}

/// With a display of 320 by 240 pixels: all but the 31x and the 55x models without a suffix.
bool InsIsWideScreen(InstrumentType type);

/// All but the 31x models.
inline bool InsHasReplay(InstrumentType type)
{
    return InsFamily(type) != ModelFamily::NoFamily && !InsIs31x(type);
}

inline bool InsIsKnown(InstrumentType type)
{
    return InsFamily(type) != ModelFamily::NoFamily;
}

// The instrument that was identified last. Disconnecting does not change these.

extern InstrumentType ConnectedType;
/// 0 when the instrument gave none.
extern double FirmwareVersion;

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
