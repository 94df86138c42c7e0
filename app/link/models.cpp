/*
 * Finds the table row of an instrument from its identification text, and derives from that row,
 * its family and the firmware what the model can do. `InsTypeFromId` comes first, since
 * `InsFirmwareVersion` needs the type that it finds. The functions that take no type read
 * `ConnectedType` and `FirmwareVersion`, which are only read here and must be set beforehand. A
 * type without a row gets `NoModel`, so a lookup needs no check for failure.
 */
#include "app/link/models.h"

#include "app/link/sources.h"
#include "app/services/string_tools.h"
#include "platform/numbers.h"

#include <algorithm>
#include <limits>

InstrumentType ConnectedType = InstrumentType::None;
double FirmwareVersion = 0;
ModelCapabilities ModelCaps;

namespace {

using enum InstrumentType;
using enum ModelFamily;

constexpr std::string_view MakerWord = "BRASK";

// No finite version reaches this, so `firmware < ScreensFrom` holds for each one and the model
// stays at `EarlyScreens`.
constexpr double EveryFirmware = std::numeric_limits<double>::infinity();

// Below firmware 2 a 311 has 3 screens but 11 setups; from 2 on it has 11 of both.
constexpr ModelMemories Memories311{.Count = 11, .EarlyScreens = 3, .ScreensFrom = 2};
constexpr ModelMemories Memories31x{.Count = 21};
/// The wide 55x and the 7xx models keep a screen in each memory from firmware 6 on; the narrow 55x models never do.
constexpr ModelMemories Memories55x{.Count = 13, .Special = 2, .EarlyScreens = 1, .ScreensFrom = 6};
constexpr ModelMemories MemoriesNarrow55x{.Count = 13, .Special = 2, .EarlyScreens = 1, .ScreensFrom = EveryFirmware};
constexpr ModelMemories Memories540FourInputs{.Count = 18, .Special = 2};
// With 41 memories numbered from 0, the special ones are 31 to 40.
constexpr ModelMemories Memories540TwoInputs{.Count = MaxMemories, .Special = 10};

constexpr UserTextGrid Text31x{6, 9};
constexpr UserTextGrid Text313{1, 16};
constexpr UserTextGrid TextWide55x{4, 16};
constexpr UserTextGrid Text7xx{1, 16};
constexpr UserTextGrid Text540{1, 11};
/// The 55x models without a suffix keep none.
constexpr UserTextGrid NoText{};

// A row without a suffix takes any suffix, so it must stand below the suffixed rows of its number,
// or it would hide them. The 731, 742 and 540 have no such row, so another suffix there gives
// `Unknown`.
constexpr ModelInfo Models[] = {
    {Brask311, "BRASK311", 311, {}, Series31x, 2, Memories311, Text31x},
    {Brask312, "BRASK312", 312, {}, Series31x, 2, Memories31x, Text31x},
    {Brask313, "BRASK313", 313, {}, Series31x, 2, Memories31x, Text313},
    {Brask551B, "BRASK551B", 551, "B", Series55xB, 2, Memories55x, TextWide55x},
    {Brask551C, "BRASK551C", 551, "C", Series55xC, 2, Memories55x, TextWide55x},
    {Brask551, "BRASK551", 551, {}, Series55x, 2, MemoriesNarrow55x, NoText},
    {Brask554B, "BRASK554B", 554, "B", Series55xB, 2, Memories55x, TextWide55x},
    {Brask554C, "BRASK554C", 554, "C", Series55xC, 2, Memories55x, TextWide55x},
    {Brask554, "BRASK554", 554, {}, Series55x, 2, MemoriesNarrow55x, NoText},
    {Brask557B, "BRASK557B", 557, "B", Series55xB, 2, Memories55x, TextWide55x},
    {Brask557C, "BRASK557C", 557, "C", Series55xC, 2, Memories55x, TextWide55x},
    {Brask557Vexa, "BRASK557VEXA", 557, "VEXA", Vexa, 2, Memories55x, TextWide55x},
    {Brask557, "BRASK557", 557, {}, Series55x, 2, MemoriesNarrow55x, NoText},
    {Brask731C, "BRASK731C", 731, "C", Series7xx, 2, Memories55x, Text7xx},
    {Brask742C, "BRASK742C", 742, "C", Series7xx, 2, Memories55x, Text7xx},
    {Brask540_329, "BRASK540-329", 540, "-329", Series540, 4, Memories540FourInputs, Text540},
    {Brask540_339, "BRASK540-339", 540, "-339", Series540, 4, Memories540FourInputs, Text540},
    {Brask540_319, "BRASK540-319", 540, "-319", Series540, 4, Memories540FourInputs, Text540},
    {Brask540_317, "BRASK540-317", 540, "-317", Series540, 2, Memories540TwoInputs, Text540},
    {Brask540_327, "BRASK540-327", 540, "-327", Series540, 2, Memories540TwoInputs, Text540},
    {Brask540_337, "BRASK540-337", 540, "-337", Series540, 2, Memories540TwoInputs, Text540},
    {Brask540_347, "BRASK540-347", 540, "-347", Series540, 2, Memories540TwoInputs, Text540},
};

constexpr ModelInfo NoModel{};

constexpr ModelFamily WideScreenFamilies[] = {Series55xB, Series55xC, Vexa, Series7xx, Series540};

/// Trial firmware, whose letter is not "v", already has the features of the release that it led to.
struct TrialVersion {
    ModelFamily Family;
    double Reported;
    double Release;
};

// The reported version must match exactly; a trial version without a row here counts as it stands.
constexpr TrialVersion TrialVersions[] = {
    {Series31x, 1.08, 2}, {Series55xB, 1.01, 6}, {Series55xB, 6.1, 7}, {Series55xC, 5.03, 6}, {Series55xC, 6.1, 7},
};

/// One value for each generation of instruments.
struct ByGeneration {
    int Series31x;
    int Series55x;
    int WideScreen;
    int Other;

    // The families of all rows are covered by the first three values, so `Other` serves only a
    // type that has no row.
    int connected() const
    {
        if (InsIs31x(ConnectedType))
            return Series31x;
        if (InsIs55x(ConnectedType))
            return Series55x;
        return InsIsWideScreen(ConnectedType) ? WideScreen : Other;
    }
};

int sampleBytes(int source, bool replayFrame)
{
    // Sources come in groups of four, one for each input. The test for 0 is needed because a
    // negative source has a remainder of 0 or less and would pass as one of the first two.
    const bool inputAOrB = source >= 0 && source % 4 < 2;
    const bool liveInput = inputAOrB && source < TrendSource;
    // The 31x sizes do not depend on `replayFrame`.
    if (InsIs31x(ConnectedType))
        return liveInput ? 512 : 2048;

    const bool wide = InsIsWideScreen(ConnectedType);
    const bool math = source >= MathSource && source <= LastMathSource;
    const bool secondTrace = wide && inputAOrB && source >= CompanionSource && source < MathSource;
    if (!liveInput && !math && !secondTrace)
        return 21000;
    if (!replayFrame)
        return 54000;
    return wide ? 1200 : 512;
}

}  // namespace

// A 557C with firmware 5 gets 1 screen and 13 setups, and with firmware 6 it gets 13 of both.
// Without a row, all counts are 0 and nothing is available.
ModelCapabilities InsCapabilities(InstrumentType type, double firmware)
{
    const ModelInfo& model = InsModelInfo(type);
    if (model.Family == NoFamily)
        return {};

    const ModelMemories& memories = model.Memories;
    const bool early = memories.EarlyScreens > 0 && firmware < memories.ScreensFrom;
    return {.ScreenCount = early ? memories.EarlyScreens : memories.Count,
            .WaveSourceCount = InsHasFourInputs(type) ? 8 : 4,
            .SetupCount = memories.Count,
            .ScreenCountOffset = memories.Special,
            .MeterAvailable = true,
            .ReplayAvailable = InsHasReplay(type)};
}

// A version of 0, which stands for none given, fails this test and the next.
bool InsFw6OrLater()
{
    return InsIsWideScreen(ConnectedType) && FirmwareVersion >= 6;
}

bool InsFw7OrLater()
{
    return InsIsWideScreen(ConnectedType) && FirmwareVersion >= 7;
}

// `Brask311V2` has no row in the table, so this result must not go to `InsModelInfo` or the family
// tests, which would take it for an unknown model.
InstrumentType InsEffectiveType()
{
    return ConnectedType == Brask311 && FirmwareVersion >= 2 ? Brask311V2 : ConnectedType;
}

std::span<const ModelInfo> InsModels()
{
    return Models;
}

const ModelInfo& InsModelInfo(InstrumentType type)
{
    const auto* found = std::ranges::find(Models, type, &ModelInfo::Type);
    return found != std::end(Models) ? *found : NoModel;
}

bool InsIsWideScreen(InstrumentType type)
{
    return std::ranges::find(WideScreenFamilies, InsFamily(type)) != std::end(WideScreenFamilies);
}

InstrumentType InsTypeFromId(std::string_view identification)
{
    const std::size_t maker = identification.find(MakerWord);
    const std::size_t end = identification.find(';');
    // A missing maker word gives `npos`, the largest value, so the second test catches that too.
    // Past this point the word ends at or before the semicolon, which keeps both `substr` calls
    // within range.
    if (end == std::string_view::npos || maker > end)
        return Unknown;

    const std::string_view model = StrTrimLeft(identification.substr(0, end).substr(maker + MakerWord.size()));
    const auto digits = static_cast<std::size_t>(std::ranges::find_if_not(model, IsDigitChar) - model.begin());
    const auto number = platform::parseInteger(model.substr(0, digits));
    const std::string_view suffix = model.substr(digits);

    // "BRASK 557C;V07.04" gives 557 and "C". A row without a suffix compares the text with itself,
    // so "557X" passes over the suffixed rows and ends at the plain 557.
    const auto* found = std::ranges::find_if(
        Models, [&](const ModelInfo& info) { return info.Number == number && info.Suffix.value_or(suffix) == suffix; });
    return found != std::end(Models) ? found->Type : Unknown;
}

// "V07.04" after the semicolon gives 7.04. The 55x models without a suffix get 0 whatever they
// report.
double InsFirmwareVersion(std::string_view identification, InstrumentType type)
{
    const std::size_t separator = identification.find(';');
    if (!(InsIs31x(type) || InsIsWideScreen(type)) || separator == std::string_view::npos)
        return 0;

    const std::string text = StrUpper(identification.substr(separator + 1));
    // The letter must follow the semicolon directly. This also rejects an empty text, so
    // `substr(1)` and `front` below are valid.
    if (text.find_first_of("XVDP") != 0)
        return 0;
    std::string_view number = StrTrimLeft(std::string_view(text).substr(1));
    const double version = platform::takeNumber(number).value_or(0);
    if (text.front() == 'V')
        return version;

    // A 557C that reports "X6.1" counts as 7 and so passes `InsFw7OrLater`, while "V6.1" stays
    // 6.1.
    const auto* trial = std::ranges::find_if(TrialVersions, [&](const TrialVersion& row) {
        return row.Family == InsFamily(type) && row.Reported == version;
    });
    return trial != std::end(TrialVersions) ? trial->Release : version;
}

std::string_view InsModelName(InstrumentType type)
{
    return InsModelInfo(type).Name;
}

std::string InsConnectedModelName()
{
    return InsIsKnown(ConnectedType) ? std::string(InsModelName(ConnectedType)) : std::string();
}

std::string InsFmtVersion(double version)
{
    return 'V' + platform::formatFixed(version, 2);
}

bool InsBaudAllowed(InstrumentType type, int rate)
{
    return InsIsWideScreen(type) || (rate != 38400 && rate != 57600);
}

// Each default must be a rate that `InsBaudAllowed` accepts for the same type.
int InsDefaultBaud(InstrumentType type)
{
    return InsIsWideScreen(type) ? 38400 : 19200;
}

int InsScreenHeight(InstrumentType type, bool ratio43)
{
    // A width of 320 with two margins of 8 gives 336, and 240 gives 256. With `ratio43` the narrow
    // 55x screen takes the wide size.
    return InsIsWideScreen(type) || (InsIs55x(type) && ratio43) ? 336 : 256;
}

// The tens name the input and the units the group of four: source 5 is the second input of the
// second group, so 20 + 1 = 21. Every math source shares one code.
int InsTraceCode(int source)
{
    constexpr int InputCodes[] = {10, 20, 50, 60};
    // Both the index `source % 4` and the group `source / 4` rely on this.
    static_assert(std::size(InputCodes) == TrendSource, "one for each input");
    constexpr int MathCode = 30;

    if (!InsIsKnown(ConnectedType) || source < 0 || source > LastMathSource)
        return 0;
    if (InsIs31x(ConnectedType) && (source % 4 > 1 || source >= CompanionSource))
        return 0;
    return source >= MathSource ? MathCode : InputCodes[source % 4] + source / 4;
}

// A live trace of a wide model takes 42 + 54000 = 54042 bytes with its header, and 42 + 1200 =
// 1242 as a replay frame.
int InsWaveSize(int source, WavePart part, bool replayFrame)
{
    const int header = part == WavePart::Samples ? 0 : ByGeneration{30, 42, 42, 60}.connected();
    return header + (part == WavePart::Header ? 0 : sampleBytes(source, replayFrame));
}

// Only a first guess: `requestScreen` corrects the progress by the difference once the length is
// announced.
int InsScreenSizeEstimate()
{
    return ByGeneration{3600, 4200, 5000, 7455}.connected();
}

int InsSetupLen()
{
    return ByGeneration{263, 371, 413, 234}.connected();
}
