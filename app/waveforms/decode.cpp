/*
 * Decodes a reply by the protocol that the connected model speaks and chooses how the curve is
 * first shown. The extracted texts become units and steps, a negative level step is turned round,
 * the curve is finished, and only then is the view chosen, as it depends on the sample count and
 * extremes. Models whose replies carry scales keep them as the starting point; for the others,
 * scales come from fixed numbers of samples and levels to a division. A failed extraction ends the
 * work before any of this.
 */
#include "app/waveforms/decode.h"

#include "app/link/models.h"
#include "app/link/result_code.h"
#include "app/link/sources.h"
#include "app/link/units.h"
#include "app/waveforms/curves.h"
#include "app/waveforms/scales/ladders.h"
#include "app/waveforms/scales/limits.h"
#include "app/waveforms/tables.h"
#include "kw47/gen.h"
#include "kw47/wav.h"
#include "platform/numbers.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// How the screens of the models that send no scales show their data.
constexpr int SamplesPerDivision = 25;
constexpr int RecordSamplesPerDivision = 100;
constexpr int LevelsPerDivision = 25;
constexpr int FineLevelsPerDivision = 3200;
constexpr int FirstRecordSource = 2;

constexpr int OneByteSpan = 255;

// The 31x models are tested first, so they get `Binary` whatever the replay test would say of
// them.
WaveProtocol protocolOf(InstrumentType model)
{
    if (InsIs31x(model))
        return WaveProtocol::Binary;
    return InsHasReplay(model) ? WaveProtocol::BinaryLong : WaveProtocol::TextHeader;
}

// Class 0 stands for an ordinary source. Math sources have their class on each model with replay,
// companions and references only on the wide-screen ones.
int sourceClassOf(InstrumentType model, int source)
{
    constexpr int CompanionClass = 4;
    constexpr int ReferenceClass = 8;
    constexpr int MathClass = 16;
    if (!InsHasReplay(model) || source < CompanionSource || source > LastMathSource)
        return 0;
    if (source >= MathSource)
        return MathClass;
    if (!InsIsWideScreen(model))
        return 0;
    return source < ReferenceSource ? CompanionClass : ReferenceClass;
}

ExtractResult extract(WaveDataRecord& curve, std::span<const ElemBlock> reply, WaveProtocol protocol)
{
    // The views in `bytes` point into locked blocks, so the locks must last until extraction is
    // over. A deque does not move its elements as it grows, so each lock stays where it was made.
    std::deque<LockedElems<const std::uint8_t>> locks;
    std::vector<ByteView> bytes;
    for (const ElemBlock block : reply)
        bytes.push_back(locks.emplace_back(block).span());
    return WvExtractRegData(curve, bytes, protocol);
}

// The extracted units are code numbers in text form, and the names overwrite them, so this may run
// only once on a curve. Text that is no number counts as code 0.
void nameUnits(WaveDataRecord& curve, InstrumentType model)
{
    constexpr int RevolutionsOn311 = 22;
    const auto codeOf = [](const std::string& text) {
        return platform::saturate(platform::parseInteger(text).value_or(0));
    };
    curve.XUnit = InsUnitName(codeOf(curve.XUnit));

    const int code = codeOf(curve.YUnit);
    if (model == InstrumentType::Brask311 && code == RevolutionsOn311)
        curve.YUnit = "RPM";
    else
        curve.YUnit = model == InstrumentType::Brask313 ? InsUnitName2(code) : InsUnitName(code);
}

/// An inverted input comes with a negative level step. The values stay what they are.
void makeLevelUnitPositive(WaveDataRecord& curve)
{
    if (curve.LevelUnit >= 0)
        return;
    // Step and levels change sign together, so their product stays: level 50 at a step of -0.02 is
    // -1, and so is level -50 at 0.02.
    curve.LevelUnit = -curve.LevelUnit;
    constexpr std::int32_t Limit = -(LvlInvalid + 1);  // beyond it, the negative is no real level
    for (const CurveBlock& block : curve.Blocks) {
        for (std::int32_t& level : LockedElems<std::int32_t>(block.LevelBlock, block.Count)) {
            // Levels that are not real are marks and not measurements. Negated, they could pass
            // for values.
            if (LvlIsReal(level))
                level = -std::clamp(level, -Limit, Limit);
        }
    }
}

/// Onto the plain ladder: the curve's own scale, which is only being chosen, is no rung yet.
double snapped(double value, Ladder ladder)
{
    // The ladder is a copy, so the curve keeps its own stop.
    ladder.ExtraStop = 0;
    return WavScaleLadderSnap(value, ladder);
}

double firstXPerDiv(const WaveDataRecord& curve, WaveProtocol protocol)
{
    if (protocol == WaveProtocol::BinaryLong)
        return snapped(curve.XPerDiv, WavScaleXLadder(curve));

    const bool binary = protocol == WaveProtocol::Binary;
    // A trend's scale is not snapped, so that the round time chosen for it stays: an interval of
    // 15 gives 40 samples and 600 a division.
    if (binary && curve.TrendFlag)
        return WavRegSamplesPerDiv(curve) * curve.SampleInterval;
    const int samples = binary && curve.SourceCode >= FirstRecordSource ? RecordSamplesPerDivision : SamplesPerDivision;
    return snapped(samples * curve.SampleInterval, WavScaleXLadder(curve));
}

/// The first two logs open at their end, and all else at its first sample.
int firstVisiblePoint(const WaveDataRecord& curve, WaveProtocol protocol)
{
    const bool log = curve.SourceCode == FirstLogSource || curve.SourceCode == FirstLogSource + 1;
    if (protocol == WaveProtocol::BinaryLong || !log)
        return 0;
    // This needs `XPerDiv` to be chosen already. The earlier of two starts is taken: one a screen
    // before the last x, one counted at 25 samples a division. With 1000 samples and 10 divisions
    // the second is 749. A short log starts at 0.
    const int lastScreen = WvXvalPnt(WavRegLastX(curve) - curve.XDivisions * curve.XPerDiv, curve);
    return std::max(std::min(curve.SampleCount - SamplesPerDivision * curve.XDivisions - 1, lastScreen), 0);
}

bool hasLevels(const WaveDataRecord& curve)
{
    return LvlIsReal(curve.MinLevel) && LvlIsReal(curve.MaxLevel);
}

int levelsPerDivision(const WaveDataRecord& curve, InstrumentType model)
{
    if (curve.LevelSpan > OneByteSpan && curve.YDivisions == UsualYDivisions) {
        // The signal fills about six of the eight divisions.
        const double height = hasLevels(curve) ? static_cast<double>(curve.MaxLevel) - curve.MinLevel : 0;
        // Levels from -1200 to 1200 give a height of 2400 and 401 levels to a division. Without
        // real levels the height is 0 and the result 1.
        return std::max(platform::roundToInt((height + 5) / 6), 1);
    }
    // Spans are a power of two less one, so for the first two sources this asks for at least 511.
    // The other sources below the trends count as fine whatever their span.
    const bool fine =
        curve.SourceCode < FirstRecordSource ? curve.LevelSpan > OneByteSpan + 1 : curve.SourceCode < TrendSource;
    return InsIs31x(model) && fine ? FineLevelsPerDivision : LevelsPerDivision;
}

double firstYCentre(const WaveDataRecord& curve)
{
    const bool centred = curve.LevelSpan > OneByteSpan && hasLevels(curve);
    // The sum is formed in double, as two large levels could overflow an int. Levels 300 to 900
    // centre on 600; a curve of small span centres on level 0.
    const int middle = centred ? platform::roundToInt((static_cast<double>(curve.MinLevel) + curve.MaxLevel) / 2) : 0;
    const double centre = WavScaleRoundY(WvLvlYval(middle, curve), curve);
    return curve.TrendFlag ? GenMultiple(centre, curve.YPerDiv) : centre;
}

void chooseFirstView(WaveDataRecord& curve, InstrumentType model, WaveProtocol protocol)
{
    // The order matters: `XStart` of a log depends on `XPerDiv`, and the centre is rounded with
    // the final `YPerDiv`.
    curve.XPerDiv = firstXPerDiv(curve, protocol);
    curve.XStart = WvPntXval(firstVisiblePoint(curve, protocol), curve);

    if (protocol != WaveProtocol::BinaryLong)
        curve.YPerDiv = levelsPerDivision(curve, model) * curve.LevelUnit;
    curve.YPerDiv = snapped(WavScaleSnapYDiv(curve.YPerDiv, curve), WavScaleYLadder(curve));
    curve.YCentre = firstYCentre(curve);
}

}  // namespace

ResultCode WavRegDecode(WaveDataRecord& curve, int source, std::span<const ElemBlock> reply)
{
    const InstrumentType model = ConnectedType;
    const WaveProtocol protocol = protocolOf(model);
    curve.SourceCode = source;
    curve.SourceClass = sourceClassOf(model, source);

    switch (extract(curve, reply, protocol)) {
    case ExtractResult::BadFormat:
        return ResultCode::BadWaveform;
    case ExtractResult::NoData:
        return ResultCode::OutOfMemory;
    case ExtractResult::Ok:
        break;
    }

    curve.Name = WavRegSourceName(model, source);
    if (protocol != WaveProtocol::TextHeader)
        nameUnits(curve, model);
    WavRegXUnitParse(curve.IntervalText, curve);
    WavRegYUnitParse(curve.LevelUnitText, curve);
    // This comes before finishing, so that average and extremes are taken from levels with their
    // final signs.
    makeLevelUnitPositive(curve);
    WavRegCurveFinish(curve, CurveOrigin::Instrument);
    chooseFirstView(curve, model, protocol);
    return ResultCode::Ok;
}
