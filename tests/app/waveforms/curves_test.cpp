/*
 * Checks how a curve record is filled, completed, copied and decoded. The fixture holds one curve:
 * a test either writes its blocks through setBlock and then calls WavRegCurveFinish, or builds a
 * raw reply and passes it to decode, which prepares the same curve before decoding into it.
 * Assertions then read the record's fields and the levels behind its block handles. Blocks 0 and 1
 * take the input, while the average of the two is looked for in block 2 after finishing. The last
 * test needs no curve and only asks which sources a model offers and what they are called.
 */
#include "app/waveforms/curves.h"

#include "app/link/models.h"
#include "app/link/result_code.h"
#include "app/link/sources.h"
#include "app/waveforms/decode.h"
#include "app/waveforms/scales/limits.h"
#include "kw47/wav.h"
#include "tests/support/app_test.h"
#include "tests/support/made_waves.h"
#include "tools/simulator/fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

using simulator::bigEndian;
using simulator::decimalReal;
using testing::ElementsAre;

namespace {

class Curves : public AppTest {
protected:
    // Tells the allocator whether X indexes are absent; with none, the second copy has nothing to
    // write. Each LockedElems temporary lives to the end of its statement, so a block is held only
    // while it is copied into. A failed allocation ends this helper, not the test that called it.
    void setBlock(int index, const Levels& levels, const Levels& indexes = {})
    {
        CurveBlock& block = curve.Blocks.at(index);
        ASSERT_TRUE(WavRegBlockAlloc(block, static_cast<int>(levels.size()), indexes.empty()));
        std::ranges::copy(levels, LockedElems<std::int32_t>(block.LevelBlock).begin());
        std::ranges::copy(indexes, LockedElems<std::int32_t>(block.XIndexBlock).begin());
    }

    static Levels levelsOf(const CurveBlock& block)
    {
        const LockedElems<std::int32_t> levels(block.LevelBlock, block.Count);
        return {levels.begin(), levels.end()};
    }

    /// Decodes the reply of a 31x with two-byte samples, which are single or in pairs.
    ResultCode decode31x(const Levels& levels, bool pairs, double levelUnit, double interval, bool trend = false)
    {
        // The second byte is what marks a trend. Of the four numbers the first two stay zero, and
        // the last two carry the level step and the sample interval.
        const std::string header = simulator::bytes({0, trend ? 2 : 1, 0, 1, 7}) + decimalReal(0) + decimalReal(0) +
                                   decimalReal(levelUnit) + decimalReal(interval) + "20240102030405";
        // The count is in samples, not levels: four levels in pairs are announced as 2. The levels
        // follow in the caller's order, so for pairs they must alternate between block 0 and block
        // 1.
        std::string samples = simulator::bytes({pairs ? 0xC2 : 0x82}) + bigEndian(32767, 2) + bigEndian(-32767, 2) +
                              bigEndian(-32768, 2) + bigEndian(std::ssize(levels) / (pairs ? 2 : 1), 2);
        for (const int level : levels)
            samples += bigEndian(level, 2);
        // Each part is preceded by its own length in two bytes, so both strings must be complete
        // before the reply is put together.
        const std::string reply =
            bigEndian(std::ssize(header), 2) + header + bigEndian(std::ssize(samples), 2) + samples;

        return decode(InstrumentType::Brask312, 0, reply);
    }

    ResultCode decode(InstrumentType model, int source, const std::string& reply)
    {
        // Holds the raw reply for the length of the call; the decoder gets its handle, not the
        // string.
        ScopedBlock block;
        GenElemsAssign(block.handle(), ByteArray(reply.begin(), reply.end()));
        // The model and the initialised curve must be in place before decoding, which is not told
        // the model through its arguments.
        ConnectedType = model;
        WavRegCurveInit(curve, 1, 0, source);
        return WavRegDecode(curve, source, std::array{block.handle()});
    }

    WaveDataRecord curve;
};

// The exponents come from the steps: 0.00025 is 25e-5, so -5, and 0.04 is 4e-2, so -2. The origin
// moves to a whole number of samples: 0.00101 / 0.00025 is 4.04, so it becomes 4 * 0.00025 =
// 0.001. Each scale is ten steps per division.
TEST_F(Curves, FinishingDerivesWhatAFileLeavesOut)
{
    curve = {.LevelUnit = 0.04,
             .YExponent = ExponentUnset,
             .XOrigin = 0.00101,
             .SampleInterval = 0.00025,
             .XExponent = ExponentUnset};
    setBlock(0, {-1000, 4, LvlOverRange});
    setBlock(1, {1000, 7, 3});
    WavRegCurveFinish(curve);

    EXPECT_EQ(curve.SampleCount, 3);
    EXPECT_EQ(curve.XExponent, -5);
    EXPECT_EQ(curve.YExponent, -2);
    EXPECT_DOUBLE_EQ(curve.XOrigin, 0.001);
    EXPECT_DOUBLE_EQ(curve.XPerDiv, 0.0025);
    EXPECT_DOUBLE_EQ(curve.YPerDiv, 0.4);
    EXPECT_TRUE(curve.Blocks[2].Hidden);
    // Averaged pair by pair: (-1000 + 1000) / 2 is 0, and (4 + 7) / 2 drops its half to give 5.
    // Over range in one block makes the average over range, whatever the other block holds.
    EXPECT_THAT(levelsOf(curve.Blocks[2]), ElementsAre(0, 5, LvlOverRange));
    EXPECT_EQ(WavRegLevelSpan(curve), 2047);
}

TEST_F(Curves, FinishingALongCurveKeepsTheExtremesOfItsRunsForOneDrawing)
{
    // A run's extremes are those of its levels, the special ones taken for numbers, and the last run holds the rest.
    const auto plainRuns = [](const Levels& levels) {
        std::vector<std::pair<int, int>> runs;
        for (std::size_t first = 0; first < levels.size(); first += LevelRunLength) {
            const auto run =
                std::span(levels).subspan(first, std::min<std::size_t>(LevelRunLength, levels.size() - first));
            runs.emplace_back(std::ranges::min(run), std::ranges::max(run));
        }
        return runs;
    };
    const auto keptRuns = [](const LevelRuns& runs) {
        std::vector<std::pair<int, int>> pairs;
        for (std::size_t k = 0; k < runs.Min.size(); ++k)
            pairs.emplace_back(runs.Min[k], runs.Max[k]);
        return pairs;
    };
    // The length is prime, so no run length from 2 up to it divides it evenly, and the last run is
    // a short one.
    Levels levels(100'003);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<int>(i * 7919 % 4001) - 2000;
    levels[70'000] = LvlInvalid;
    levels[100'002] = LvlOverRange;
    setBlock(0, levels);
    {
        // Runs are kept only while such an object exists, so the braces decide when untaken ones
        // are dropped.
        const FirstDrawingRuns firstDrawing;
        WavRegCurveFinish(curve);
        const std::optional<CurveRuns> runs = WavRegTakeFirstRuns(curve);
        ASSERT_TRUE(runs);
        EXPECT_EQ(std::pair((*runs)[0].Block, (*runs)[0].Count), std::pair(curve.Blocks[0].LevelBlock, 100'003));
        EXPECT_EQ(keptRuns((*runs)[0]), plainRuns(levels));
        EXPECT_TRUE((*runs)[1].Min.empty());
        EXPECT_EQ(std::tuple(curve.MaxLevel, curve.MinLevel, curve.MaxAnyLevel, curve.MinAnyLevel),
                  std::tuple(2000, -2000, LvlOverRange, LvlInvalid));
        // Taken once: a later drawing reads the levels as they are then.
        EXPECT_FALSE(WavRegTakeFirstRuns(curve));

        // Leaves a fresh set of runs that nobody takes before the scope ends.
        WavRegCurveFinish(curve);
    }
    // What no drawing took goes with the last keeper, and none are kept without one.
    EXPECT_FALSE(WavRegTakeFirstRuns(curve));
    WavRegCurveFinish(curve);
    EXPECT_FALSE(WavRegTakeFirstRuns(curve));
    // Nor for a short curve.
    const FirstDrawingRuns firstDrawing;
    setBlock(0, Levels(1000, 7));
    WavRegCurveFinish(curve);
    EXPECT_FALSE(WavRegTakeFirstRuns(curve));
}

TEST_F(Curves, RunsKeptForADrawingFollowALevelChangeInTheSameBlock)
{
    // Finished again after its levels change in place, with the same block and count, a curve keeps only the runs of
    // its new levels: the drawing could not tell the old ones from them.
    Levels levels(70'001, 5);
    setBlock(0, levels);
    const FirstDrawingRuns firstDrawing;
    WavRegCurveFinish(curve);
    levels[1000] = -3000;
    levels[69'000] = 4000;
    // Writes through the existing handle instead of calling setBlock, which would allocate another
    // block and miss the case under test.
    std::ranges::copy(levels, LockedElems<std::int32_t>(curve.Blocks[0].LevelBlock).begin());
    WavRegCurveFinish(curve);
    const std::optional<CurveRuns> runs = WavRegTakeFirstRuns(curve);
    ASSERT_TRUE(runs);
    EXPECT_EQ(std::pair((*runs)[0].Min[1000 / LevelRunLength], (*runs)[0].Max[69'000 / LevelRunLength]),
              std::pair(-3000, 4000));
    EXPECT_FALSE(WavRegTakeFirstRuns(curve));
}

// The distance between the two indexes, and between the two levels, is 4,000,000,000, beyond the
// largest int, so the count and the span must stop at that limit. The blocks have different X
// indexes, so their levels do not belong to the same points and no average block is made.
TEST_F(Curves, IndexedPairsGetNoAverageAndExtremeNumbersDoNotOverflow)
{
    constexpr int Far = 2'000'000'000;
    setBlock(0, {-Far, Far}, {-Far, Far});
    setBlock(1, {0, 0}, {5, 1});
    WavRegCurveFinish(curve);

    EXPECT_EQ(curve.Blocks[2].LevelBlock, 0U);
    EXPECT_EQ(WvCurvesToDisp(curve, true).Count, 2);
    EXPECT_EQ(curve.SampleCount, std::numeric_limits<int>::max());
    EXPECT_EQ(WavRegLevelSpan(curve), std::numeric_limits<int>::max());
    EXPECT_GT(WavRegSamplesPerDiv(curve), 0);
}

TEST_F(Curves, ImpossibleStepsAndScalesCountAsNotGiven)
{
    setBlock(0, SquareLevels(100, 5));
    for (const double bad : {0.0, 1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        // Set again for each bad value, because finishing writes its own results into the curve.
        curve.SampleInterval = curve.LevelUnit = curve.XPerDiv = curve.YPerDiv = curve.XStart = curve.YOffset = bad;
        curve.XExponent = -30000;
        curve.YExponent = 0;
        WavRegCurveFinish(curve);
        EXPECT_DOUBLE_EQ(WavScaleFitXDivCurve(curve), 10) << bad;
        EXPECT_DOUBLE_EQ(WavScaleFitYDiv(curve), 10) << bad;
    }
}

// The source's blocks are freed before the copy is read, so a handle shared between the two would
// show. The copy keeps its own Slot, and a block without X indexes stays without them.
TEST_F(Curves, ACopyOutlivesItsSource)
{
    setBlock(0, {1, 2});
    setBlock(1, {3, 4}, {0, 9});
    curve.Blocks[1].Hidden = true;
    WaveDataRecord copy{.Slot = 7};
    ASSERT_TRUE(WavRegCurveCopy(curve, copy));
    WavRegCurveFreeBlocks(curve);

    EXPECT_EQ(copy.Slot, 7);
    EXPECT_THAT(levelsOf(copy.Blocks[0]), ElementsAre(1, 2));
    EXPECT_EQ(copy.Blocks[0].XIndexBlock, 0U);
    EXPECT_EQ(GenElemsLongGet(copy.Blocks[1].XIndexBlock, 1), 9);
    EXPECT_TRUE(copy.Blocks[1].Hidden);
}

// The levels reach from -1 V to 3 V, which puts the centre at 1 V. The time scale is 25 samples
// per division: 25 * 0.0002 = 0.005.
TEST_F(Curves, TwoByteDataAreCentredAndFillSixDivisions)
{
    ASSERT_EQ(decode31x({-1000, 0, 3000}, false, 0.001, 0.0002), ResultCode::Ok);
    EXPECT_DOUBLE_EQ(curve.YPerDiv, 1);  // 0.668 V, snapped
    EXPECT_DOUBLE_EQ(curve.YCentre, 1);
    EXPECT_DOUBLE_EQ(curve.XPerDiv, 0.005);
    EXPECT_EQ(curve.Name + curve.YUnit + curve.XUnit, "Input AVs");
}

// Here a division is 40 samples of 10 each. Snapping 400 to the time ladder would change it to
// 600, the next rung after 300.
TEST_F(Curves, ATrendKeepsItsRoundTimePerDivision)
{
    ASSERT_EQ(decode31x({1, 2, 3}, false, 1, 10, true), ResultCode::Ok);
    EXPECT_DOUBLE_EQ(curve.XPerDiv, 400);
}

// The levels alternate between the blocks, so block 0 gets -5 and block 1 gets 7, each followed by
// 32767. Making the step positive means turning the sign of the levels in both blocks, while 32767
// becomes the over-range mark and is not negated.
TEST_F(Curves, ANegativeLevelStepKeepsTheValuesOfAllBlocks)
{
    ASSERT_EQ(decode31x({-5, 7, 32767, 32767}, true, -0.5, 1), ResultCode::Ok);
    EXPECT_DOUBLE_EQ(curve.LevelUnit, 0.5);
    EXPECT_GT(curve.YPerDiv, 0);
    EXPECT_THAT(levelsOf(curve.Blocks[0]), ElementsAre(5, LvlOverRange));
    EXPECT_THAT(levelsOf(curve.Blocks[1]), ElementsAre(-7, LvlOverRange));
}

TEST_F(Curves, AReplyWithATextHeaderKeepsItsUnitsAndALogOpensAtItsEnd)
{
    const std::string header = "INPUT A,A,s,0,-1E-2,4E-2,2E-4,255,";
    const std::string samples = "400," + std::string(400, '\x82');
    ASSERT_EQ(decode(InstrumentType::Unknown, 0, header + samples), ResultCode::Ok);
    EXPECT_EQ(curve.YUnit + curve.XUnit, "As");
    EXPECT_DOUBLE_EQ(curve.YPerDiv, 1);
    EXPECT_DOUBLE_EQ(curve.XPerDiv, 0.005);
    EXPECT_DOUBLE_EQ(curve.XStart, -0.01);

    ASSERT_EQ(decode(InstrumentType::Unknown, FirstLogSource, header + "00/01/01,12:00:00," + samples), ResultCode::Ok);
    // A log starts with its last screen on show: 400 samples end at index 399, and ten divisions
    // of 25 samples take 250, which leaves 149 as the first one. The plain reply above starts at
    // -0.01 instead.
    EXPECT_NEAR(curve.XStart, -0.01 + 149 * 0.0002, 1e-12);
}

TEST_F(Curves, EachFamilyOffersItsOwnSources)
{
    const auto offered = [](InstrumentType model) {
        Levels sources;
        // Starts below zero and runs well past the highest source expected, so numbers outside the
        // valid range are shown to be refused too.
        for (int source = -1; source <= 40; ++source) {
            if (WavRegSourceOffered(model, source))
                sources.push_back(source);
        }
        return sources;
    };
    EXPECT_THAT(offered(InstrumentType::Brask313), ElementsAre(0, 1, 4, 5));
    EXPECT_THAT(offered(InstrumentType::Brask554), ElementsAre(0, 1, 4, 5, 16, 17, 18));
    EXPECT_THAT(offered(InstrumentType::Brask742C), ElementsAre(0, 1, 4, 5, 8, 9, 12, 13, 16, 17, 18));
    EXPECT_EQ(offered(InstrumentType::Brask540_347).size(), 19U);
    EXPECT_THAT(offered(InstrumentType::Unknown), ElementsAre());

    EXPECT_EQ(WavRegSourceName(InstrumentType::Brask311, 5), "Trend B");
    EXPECT_EQ(WavRegSourceName(InstrumentType::Brask557C, 13), "Reference B");
    // The third argument picks a replay, written with its sign and at least two digits.
    EXPECT_EQ(WavRegSourceName(InstrumentType::Brask540_329, 10, -3), "Envelope C, Replay -03");
}

}  // namespace
