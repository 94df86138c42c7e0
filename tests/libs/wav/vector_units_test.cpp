// The loops that find extremes are built for the baseline and for AVX2. Both builds must draw the same pixels and find
// the same extremes, so each draws the same curves in a process of its own, with its build forced on it, and the
// results are compared.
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
#include <sstream>

namespace {

using platform::DeviceContext;

/// Set in the processes that this test starts: they print what they draw and find, and end.
constexpr char PrintVariable[] = "KW47_TEST_PRINT_DRAWINGS";

/// Marks extremes that a plain pass over the levels does not find.
constexpr char NotAsAPlainPass[] = "but a plain pass finds others";

constexpr std::int32_t Specials[] = {LvlOverRange, LvlNoValue, LvlInvalid};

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
            levels.push_back(random() % 2 == 0 ? std::numeric_limits<std::int32_t>::min() : LvlOverRange - 1);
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

/// A line for each drawing: its name, the hash of its pixels and the extremes of each block.
std::string DrawAndFind()
{
    std::ostringstream lines;
    for (const Drawing& drawing : Drawings()) {
        const TestCurve curve(drawing.blocks);
        const TraceRecord trace{.YPerDiv = 2000,
                                .XPerDiv = curve.SampleCount * drawing.width / 10,
                                .XStart = curve.SampleCount * drawing.start};
        DeviceContext context(drawing.pixels, 700);
        WvCvsDraw(context, curve, trace, {0, 0, drawing.pixels - 1, 699}, 10, 8, RgbColor(200, 0, 0),
                  {0, static_cast<int>(drawing.blocks.size())});
        lines << drawing.name << ": pixels " << Hash(context.image());
        for (std::size_t block = 0; block < drawing.blocks.size(); ++block) {
            const LevelExtremes extremes = WvCvLvlMinMax(curve.Blocks[block]);
            lines << ", extremes " << extremes.Max << ' ' << extremes.Min << ' ' << extremes.MaxAny << ' '
                  << extremes.MinAny << ' ' << extremes.AllValid;
            if (extremes != PlainExtremes(drawing.blocks[block]))
                lines << " " << NotAsAPlainPass;
        }
        lines << '\n';
    }
    return lines.str();
}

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

TEST(VectorUnits, EitherBuildDrawsTheSamePixelsAndFindsTheSameExtremes)
{
    if (qEnvironmentVariableIsSet(PrintVariable)) {
        const bool wide = platform::vectorUnits() == platform::VectorUnits::Avx2;
        std::istringstream lines("units " + std::string(wide ? "avx2" : "baseline") + '\n' + DrawAndFind());
        for (std::string line; std::getline(lines, line);)
            std::cout << "drawn " << line << '\n';
        return;
    }

    const std::vector<std::string> baseline = LinesWith("baseline");
    ASSERT_FALSE(baseline.empty());
    EXPECT_EQ(baseline.front(), "units baseline");
    EXPECT_THAT(baseline, testing::Each(testing::Not(testing::HasSubstr(NotAsAPlainPass))));
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "This processor has no AVX2: only the baseline build was tried.";
    const std::vector<std::string> wide = LinesWith(nullptr);
    ASSERT_EQ(wide.size(), baseline.size());
    EXPECT_EQ(wide.front(), "units avx2");
    for (std::size_t i = 1; i < wide.size(); ++i)
        EXPECT_EQ(wide[i], baseline[i]);
}

}  // namespace
