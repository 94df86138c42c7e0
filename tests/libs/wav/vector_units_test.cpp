// The loops that find extremes are built for the baseline and for AVX2. Both builds must draw the same pixels and find
// the same extremes as the library did before either, so each draws the same curves in a process of its own, with its
// build forced on it, and the results are compared with those of the library before.
#include "kw47/wav.h"
#include "platform/device_context.h"
#include "platform/vector_units.h"
#include "tests/basics.h"
#include "tests/libs/test_curve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string_view>

namespace {

using platform::DeviceContext;

/// Set in the processes that this test starts: they print what they draw and find, and end.
constexpr char PrintVariable[] = "KW47_TEST_PRINT_DRAWINGS";

/// Marks extremes that a plain pass over the levels does not find.
constexpr char NotAsAPlainPass[] = "but a plain pass finds others";

/// Marks a drawing or extremes that come out otherwise where the extremes of runs of levels are found first, in the
/// pass that finds those of the curve, and the drawing takes them from there.
constexpr char NotAsFromRuns[] = "but not so from the runs";

constexpr std::int32_t Specials[] = {LvlOverRange, LvlNoValue, LvlInvalid};

/// Real levels at the ends of the range: the least of all, below the special ones, which the loops cannot tell from
/// them by a comparison alone; the least above them; and the greatest below the top one.
constexpr std::int32_t RealEnds[] = {std::numeric_limits<std::int32_t>::min(), LvlInvalid + 1, LvlOverRange - 1};

/// Random levels. `specialRuns` in a thousand start a run of 1 to 40 equal special levels, and where there are any,
/// one in a thousand is a real level at an end of the range, beside the special ones.
LevelList RandomLevels(std::size_t count, unsigned specialRuns, unsigned seed)
{
    std::mt19937 random(seed);
    LevelList levels;
    while (levels.size() < count) {
        const unsigned draw = random() % 1000;
        if (draw < specialRuns) {
            const std::size_t run = std::min<std::size_t>(1 + random() % 40, count - levels.size());
            levels.insert(levels.end(), run, Specials[random() % 3]);
        } else if (specialRuns > 0 && draw == 999) {
            levels.push_back(RealEnds[random() % 3]);
        } else {
            levels.push_back(static_cast<std::int32_t>(random() % 16'001) - 8000);
        }
    }
    return levels;
}

struct Drawing {
    std::string name;
    std::vector<LevelList> blocks;
    double start = 0;  ///< of the view, as a share of the curve
    double width = 1;
    int pixels = 1200;
    LevelList points = {};  ///< of the samples of block 0; none where each sample is its point
};

std::vector<Drawing> Drawings()
{
    std::vector<Drawing> drawings;
    for (const std::size_t count : {1, 2, 3, 7, 33, 257, 10'003, 250'005}) {
        const std::string size = std::to_string(count);
        drawings.push_back({"random " + size, {RandomLevels(count, 0, 1)}});
        drawings.push_back({"specials " + size, {RandomLevels(count, 60, 2)}});
        drawings.push_back({"mostly specials " + size, {RandomLevels(count, 700, 3)}});
    }
    // A lone extreme in each part that a loop may take side by side with the others, and in the remainder after them.
    const std::size_t count = 250'003;
    for (const std::size_t at : {std::size_t{0}, count / 4 - 1, count / 2 + 1, 3 * count / 4 + 2, count - 1}) {
        LevelList levels = RandomLevels(count, 0, 8);
        levels[at] = 9001;
        levels[count - 1 - at] = -9001;
        drawings.push_back({"lone extremes at " + std::to_string(at), {levels}});
    }
    const LevelList many = RandomLevels(400'001, 5, 4);
    drawings.push_back({"a cut view", {many}, 0.3001, 0.2503});
    drawings.push_back({"a narrow plot", {many}, 0, 1, 37});
    drawings.push_back({"few levels to a column", {RandomLevels(1500, 20, 5)}});
    drawings.push_back({"only specials", {LevelList(5000, LvlNoValue), LevelList(77, LvlOverRange)}});
    LevelList upper = RandomLevels(300'001, 10, 6);
    for (std::int32_t& level : upper)
        level = LvlIsReal(level) && level < LvlOverRange - 9000 ? level + 9000 : level;
    drawings.push_back({"an envelope", {RandomLevels(300'001, 10, 7), upper}, 0.1, 0.7});
    // Columns of thousands of levels, each with many whole runs and the parts of two at its ends.
    drawings.push_back({"a long recording on a narrow plot", {RandomLevels(1'000'003, 3, 9)}, 0.0507, 0.9, 301});
    drawings.push_back({"an envelope on a narrow plot", {RandomLevels(300'001, 10, 7), upper}, 0.1, 0.7, 90});
    LevelList points(500'001);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = static_cast<std::int32_t>(3 * i + i % 2);
    drawings.push_back({"indexed samples", {RandomLevels(points.size(), 4, 10)}, 0.2, 0.75, 250, points});
    return drawings;
}

/// 64-bit FNV-1a.
std::uint64_t Hash(const QImage& image)
{
    std::uint64_t hash = 14'695'981'039'346'656'037u;
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i)
        hash = (hash ^ image.constBits()[i]) * 1'099'511'628'211u;
    return hash;
}

/// What a plain pass over the levels finds.
LevelExtremes PlainExtremes(const LevelList& levels)
{
    LevelExtremes extremes{.AllValid = std::ranges::all_of(levels, LvlIsReal)};
    for (const std::int32_t level : levels) {
        const auto widen = [&](std::int32_t& max, std::int32_t& min) {
            max = max == LvlNoValue ? level : std::max(max, level);
            min = min == LvlNoValue ? level : std::min(min, level);
        };
        if (LvlIsReal(level))
            widen(extremes.Max, extremes.Min);
        if (level != LvlNoValue)
            widen(extremes.MaxAny, extremes.MinAny);
    }
    return extremes;
}

/// The extremes of a curve whose blocks all count, from those of each block found by a plain pass.
LevelExtremes PlainExtremes(const std::vector<LevelList>& blocks)
{
    LevelExtremes total = PlainExtremes(blocks.front());
    for (const LevelList& levels : std::span(blocks).subspan(1)) {
        const LevelExtremes part = PlainExtremes(levels);
        const auto widen = [](std::int32_t& extreme, std::int32_t level, auto beyond) {
            if (level != LvlNoValue && (extreme == LvlNoValue || beyond(level, extreme)))
                extreme = level;
        };
        widen(total.Max, part.Max, std::greater());
        widen(total.Min, part.Min, std::less());
        widen(total.MaxAny, part.MaxAny, std::greater());
        widen(total.MinAny, part.MinAny, std::less());
        total.AllValid = total.AllValid && part.AllValid;
    }
    return total;
}

LevelExtremes ExtremesOf(const WaveDataRecord& curve)
{
    return {curve.MaxLevel, curve.MinLevel, curve.MaxAnyLevel, curve.MinAnyLevel,
            std::ranges::all_of(curve.Blocks, [](const CurveBlock& block) { return block.AllValid; })};
}

/// A line for each drawing: its name, the hash of its pixels and the extremes of each block. The curve is drawn and
/// its extremes found twice: block by block as they always were, and in the one pass that finds the extremes of runs
/// of its levels as well, from which the drawing then takes them.
std::string DrawAndFind()
{
    std::ostringstream lines;
    for (const Drawing& drawing : Drawings()) {
        TestCurve curve(drawing.blocks, drawing.points);
        const TraceRecord trace{.YPerDiv = 2000,
                                .XPerDiv = curve.SampleCount * drawing.width / 10,
                                .XStart = curve.SampleCount * drawing.start};
        const Rect plot{0, 0, drawing.pixels - 1, 699};
        const BlockRange blocks{0, static_cast<int>(drawing.blocks.size())};
        DeviceContext context(drawing.pixels, 700);
        WvCvsDraw(context, curve, trace, plot, 10, 8, RgbColor(200, 0, 0), blocks);
        lines << drawing.name << ": pixels " << Hash(context.image());
        for (std::size_t block = 0; block < drawing.blocks.size(); ++block) {
            const LevelExtremes extremes = WvCvLvlMinMax(curve.Blocks[block]);
            lines << ", extremes " << extremes.Max << ' ' << extremes.Min << ' ' << extremes.MaxAny << ' '
                  << extremes.MinAny << ' ' << extremes.AllValid;
            if (extremes != PlainExtremes(drawing.blocks[block]))
                lines << " " << NotAsAPlainPass;
        }

        CurveRuns runs;
        WvLvlMinMaxRuns(curve, runs);
        DeviceContext fromRuns(drawing.pixels, 700);
        WvCvsDrawRuns(fromRuns, curve, trace, plot, 10, 8, RgbColor(200, 0, 0), blocks, runs);
        if (ExtremesOf(curve) != PlainExtremes(drawing.blocks) || Hash(fromRuns.image()) != Hash(context.image()))
            lines << " " << NotAsFromRuns;
        lines << '\n';
    }
    return lines.str();
}

/// What the library drew and found for each of these curves before the columns of a line were taken in batches, made
/// with it from the same curves (the last three before the drawing could take the extremes of runs): the FNV-1a hash of
/// the pixels and the extremes of each block. Both builds share the batches and the guess of where a column ends, so
/// comparing them with each other would not show a fault there.
constexpr std::string_view DrawnBefore[] = {
    "random 1: pixels 3261088830466322884, extremes -7524 -7524 -7524 -7524 1",
    "specials 1: pixels 15016252478343041476, extremes -192 -192 -192 -192 1",
    "mostly specials 1: pixels 10394970521611348420, extremes 6065 6065 6065 6065 1",
    "random 2: pixels 955549970173130596, extremes 5053 -7524 5053 -7524 1",
    "specials 2: pixels 17652873190099178244, extremes 7502 -192 7502 -192 1",
    "mostly specials 2: pixels 5205113512210762980, extremes 6065 -7791 6065 -7791 1",
    "random 3: pixels 4843412290505122501, extremes 7923 -7524 7923 -7524 1",
    "specials 3: pixels 8446222427649304133, extremes 7502 -192 7502 -192 1",
    "mostly specials 3: pixels 8700043228024373348, extremes 6065 -7791 2147483647 -7791 0",
    "random 7: pixels 5563457835386104485, extremes 7923 -7524 7923 -7524 1",
    "specials 7: pixels 11926215446858730205, extremes 7502 -7930 7502 -7930 1",
    "mostly specials 7: pixels 7547597580253005356, extremes 6065 -7791 2147483647 -7791 0",
    "random 33: pixels 9908782239695747484, extremes 7923 -7524 7923 -7524 1",
    "specials 33: pixels 601584593186351853, extremes 7502 -7930 7502 -2147483646 0",
    "mostly specials 33: pixels 4426331355875995828, extremes 6065 -7791 2147483647 -2147483646 0",
    "random 257: pixels 17357906822890309717, extremes 7957 -7948 7957 -7948 1",
    "specials 257: pixels 2531160753050380909, extremes 7803 -7930 2147483647 -2147483646 0",
    "mostly specials 257: pixels 13678484697874337117, extremes 7504 -7791 2147483647 -2147483646 0",
    "random 10003: pixels 13373483372261800405, extremes 8000 -7994 8000 -7994 1",
    "specials 10003: pixels 17725031478468646788, extremes 2147483646 -2147483648 2147483647 -2147483648 0",
    "mostly specials 10003: pixels 4493498931098597797, extremes 2147483646 -2147483645 2147483647 -2147483646 0",
    "random 250005: pixels 11601843806357361852, extremes 8000 -8000 8000 -8000 1",
    "specials 250005: pixels 13905188121140466701, extremes 2147483646 -2147483648 2147483647 -2147483648 0",
    "mostly specials 250005: pixels 15996243743624192197, extremes 2147483646 -2147483648 2147483647 -2147483648 0",
    "lone extremes at 0: pixels 15652702417256284085, extremes 9001 -9001 9001 -9001 1",
    "lone extremes at 62499: pixels 6533637846005539796, extremes 9001 -9001 9001 -9001 1",
    "lone extremes at 125002: pixels 17771062776913905340, extremes 9001 -9001 9001 -9001 1",
    "lone extremes at 187504: pixels 6494289747908430125, extremes 9001 -9001 9001 -9001 1",
    "lone extremes at 250002: pixels 1550228838621327492, extremes 9001 -9001 9001 -9001 1",
    "a cut view: pixels 5160582310844140612, extremes 2147483646 -2147483648 2147483647 -2147483648 0",
    "a narrow plot: pixels 16594211113330208421, extremes 2147483646 -2147483648 2147483647 -2147483648 0",
    "few levels to a column: pixels 219603633724509477, extremes 7967 -7999 2147483647 -2147483646 0",
    "only specials: pixels 13069326010307064869, extremes -2147483647 -2147483647 -2147483647 -2147483647 0, extremes "
    "-2147483647 -2147483647 2147483647 2147483647 0",
    "an envelope: pixels 9755943287779923028, extremes 2147483646 -2147483648 2147483647 -2147483648 0, extremes "
    "2147483646 -2147474648 2147483647 -2147483646 0",
    "a long recording on a narrow plot: pixels 5886214248273167909, extremes 2147483646 -2147483648 2147483647 "
    "-2147483648 0",
    "an envelope on a narrow plot: pixels 6657192721517867732, extremes 2147483646 -2147483648 2147483647 -2147483648 "
    "0, extremes 2147483646 -2147474648 2147483647 -2147483646 0",
    "indexed samples: pixels 6791735784512881932, extremes 2147483646 -2147483648 2147483647 -2147483648 0",
};

/// What this test prints in a process of its own. `units` goes to KW47_VECTOR_UNITS; none leaves the processor's own.
std::vector<std::string> LinesWith(const char* units)
{
    const QByteArray before = qgetenv("KW47_VECTOR_UNITS");
    if (units != nullptr)
        qputenv("KW47_VECTOR_UNITS", units);
    else
        qunsetenv("KW47_VECTOR_UNITS");
    qputenv(PrintVariable, "1");
    std::string output;
    try {
        output = RunTool(QCoreApplication::applicationFilePath(),
                         {"--gtest_filter=" + QString(testing::UnitTest::GetInstance()->current_test_suite()->name()) +
                          "." + testing::UnitTest::GetInstance()->current_test_info()->name()});
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    qunsetenv(PrintVariable);
    if (before.isNull())
        qunsetenv("KW47_VECTOR_UNITS");
    else
        qputenv("KW47_VECTOR_UNITS", before);

    std::vector<std::string> lines;
    std::istringstream printed(output);
    for (std::string line; std::getline(printed, line);) {
        if (line.starts_with("drawn "))
            lines.push_back(line.substr(6));
    }
    return lines;
}

TEST(VectorUnits, EitherBuildDrawsThePixelsAndFindsTheExtremesOfBefore)
{
    if (qEnvironmentVariableIsSet(PrintVariable)) {
        const bool wide = platform::vectorUnits() == platform::VectorUnits::Avx2;
        std::istringstream lines("units " + std::string(wide ? "avx2" : "baseline") + '\n' + DrawAndFind());
        for (std::string line; std::getline(lines, line);)
            std::cout << "drawn " << line << '\n';
        return;
    }

    const auto expectAsBefore = [](const std::vector<std::string>& lines, const std::string& units) {
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "units " + units);
        EXPECT_THAT(std::span(lines).subspan(1), testing::ElementsAreArray(DrawnBefore)) << units;
    };
    const std::vector<std::string> baseline = LinesWith("baseline");
    expectAsBefore(baseline, "baseline");
    EXPECT_THAT(baseline, testing::Each(testing::Not(testing::HasSubstr(NotAsAPlainPass))));
    EXPECT_THAT(baseline, testing::Each(testing::Not(testing::HasSubstr(NotAsFromRuns))));
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "This processor has no AVX2: only the baseline build was tried.";
    expectAsBefore(LinesWith(nullptr), "avx2");
}

}  // namespace
