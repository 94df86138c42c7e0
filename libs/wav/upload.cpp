/*
 * Packs a curve into a block for upload: four lead bytes, the number of pairs, then a low and a
 * high byte for each pair. A single curve is reduced to pairs by grouping its levels, while
 * several give an envelope from the first block and the last counted one. Both ways put each level
 * through `WvUploadLevelByte`, which places it on a screen scale of one byte.
 */
#include "kw47/wav.h"
#include "libs/wav/levels.h"
#include "platform/numbers.h"
#include "platform/shield.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int MostPairs = 300;
constexpr int OverRangeByte = 247;
constexpr int UnderRangeByte = 9;
constexpr int NoValueByte = 0;
constexpr int CentreByte = 128;
constexpr int StepsPerScreen = 200;

struct Pair {
    int min;
    int max;
};

int WvUploadLevelByte(std::int32_t level, const WaveDataRecord& curve)
{
    if (!LvlIsReal(level))
        return level == LvlOverRange ? OverRangeByte : level == LvlInvalid ? UnderRangeByte : NoValueByte;
    // With 8 divisions of 0.5 the screen is 4 high, so a value 1 above the centre is 50 steps up
    // and gives 128 + 50 = 178. A real level beyond the screen ends at 9 or 247, the bytes of the
    // special levels.
    const double screen = curve.YDivisions * curve.YPerDiv;
    const double steps = screen != 0 ? (WvLvlYval(level, curve) - curve.YCentre) * StepsPerScreen / screen : 0;
    return CentreByte + std::clamp(platform::truncateToInt(std::round(steps)), UnderRangeByte - CentreByte,
                                   OverRangeByte - CentreByte);
}

/// One step narrower at each end, as far as it is wide. An end that is off the screen stays there.
Pair narrowed(Pair pair)
{
    const auto onScreen = [](int byte) { return byte != OverRangeByte && byte != UnderRangeByte; };
    if (pair.max > pair.min && onScreen(pair.max))
        --pair.max;
    // The width is tested again because the step above may have used it up: 100 to 101 becomes 100
    // to 100, not 101 to 100.
    if (pair.max > pair.min && onScreen(pair.min))
        ++pair.min;
    return pair;
}

Pair pairOf(std::span<const std::int32_t> group, const WaveDataRecord& curve)
{
    // The first special level decides for the whole group, which also keeps special levels out of
    // the bounds below.
    if (const auto special = std::ranges::find_if_not(group, LvlIsReal); special != group.end()) {
        const int byte = WvUploadLevelByte(*special, curve);
        return {byte, byte};
    }
    const wav::Bounds bounds = wav::boundsOf(group);
    // Ordered once more after the conversion, since a negative `YPerDiv` turns the scale over.
    const auto [min, max] = std::minmax({WvUploadLevelByte(bounds.min, curve), WvUploadLevelByte(bounds.max, curve)});
    return narrowed({min, max});
}

std::vector<Pair> WvUploadReduce(const WaveDataRecord& curve)
{
    const BlockSamples samples(curve.Blocks[0]);
    const std::size_t groupSize = samples.count() > MostPairs ? 4 : 1;
    // Only whole groups count: 1002 levels make 250 pairs, and the last two are left out.
    std::vector<Pair> pairs(std::min<std::size_t>(samples.levels().size() / groupSize, MostPairs));
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = pairOf(samples.levels().subspan(i * groupSize, groupSize), curve);
    return pairs;
}

std::vector<Pair> envelopePairs(const WaveDataRecord& curve, const CurveBlock& upperBlock)
{
    const BlockSamples lower(curve.Blocks[0]);
    const BlockSamples upper(upperBlock);
    std::vector<Pair> pairs(std::min({lower.count(), upper.count(), MostPairs}));
    for (int i = 0; i < std::ssize(pairs); ++i)
        pairs[i] = {WvUploadLevelByte(lower.level(i), curve), WvUploadLevelByte(upper.level(i), curve)};
    return pairs;
}

}  // namespace

ElemBlock WvCreateWv(const WaveDataRecord& curve)
{
    const int curves = WvCurves(curve);
    // `WvCurves` leaves out hidden and empty blocks wherever they stand, so its count alone does
    // not prove that these two have levels.
    if (curves == 0 || curve.Blocks[0].LevelBlock == 0 || curve.Blocks[curves - 1].LevelBlock == 0)
        return 0;
    return platform::shielded(0, [&] {
        const std::vector<Pair> pairs =
            curves == 1 ? WvUploadReduce(curve) : envelopePairs(curve, curve.Blocks[curves - 1]);
        platform::ByteWriter out;
        for (const int byte : {int{'A'}, OverRangeByte, UnderRangeByte, NoValueByte})
            SetUnsigned1Byte(out, byte);
        SetUnsigned2Byte(out, static_cast<int>(pairs.size()));
        for (const Pair pair : pairs)
            out.u8(pair.min).u8(pair.max);

        ElemBlock block = 0;
        return GenElemsAssign(block, out.bytes()) == 0 ? block : 0;
    });
}
