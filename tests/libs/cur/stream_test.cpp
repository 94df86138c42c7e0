/*
 * Checks reading and writing of curve streams against bytes that were put together by hand, so
 * that a mistake shared by the reader and the writer cannot hide. A test builds a HandMade or
 * HandMadeSpectrum stream, often patches a field at a known offset, writes it to a scratch file
 * and reads it into records. Other tests write records and compare the file byte by byte or read
 * it back. The fixture's `file`, `path` and `got` are shared by its helpers, and `got` keeps its
 * contents from one read to the next unless a test resets it.
 */
#include "kw47/cur.h"
#include "kw47/wav.h"
#include "tests/basics.h"
#include "tests/libs/cur/hand_made.h"
#include "tests/libs/test_curve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;

namespace {

// Sets the count together with the block, because LevelsOf() reads exactly `Count` elements from
// it.
void SetLevels(CurveBlock& block, const LevelList& levels)
{
    block.Count = static_cast<int>(levels.size());
    block.LevelBlock = TestCurve::blockOf(levels);
}

// Returns a copy, which is complete before `levels` goes out of scope and gives up the block.
LevelList LevelsOf(const CurveBlock& block)
{
    const LockedElems<const std::int32_t> levels(block.LevelBlock, block.Count);
    return {levels.begin(), levels.end()};
}

// Everything one read or write of a trace needs. `Progress` is carried on from call to call: 100
// after a read, 200 after a write that follows it.
struct Records {
    WindowRecord Window;
    WaveWindowRecord Wave;
    TraceRecord Trace;
    std::vector<WaveDataRecord> Curves{CurvesPerTrace};
    CurLinks Links;
    CurEntry Entry{.Count = 1, .WindowCount = 1};
    std::int32_t Progress = 0;
};

struct SpectrumRecords {
    WindowRecord Window;
    SpLayoutRecord Layout;
    // Starts as false so that the true expected from version 4 on can only come from the stream.
    SpViewRecord View{.SpectrumType = false};
    SpDataRecord Data;
    int Key = 0;
};

class CurStream : public testing::Test {
protected:
    // Returns the status of opening or, if that succeeded, of reading the curves. The window
    // position is read even after the curves have failed and does not change the result. The file
    // is closed on every path, so a test can call this again at once.
    CurStatus read(Records& into, int entry = 0)
    {
        CurStatus status = CurFileOpen(file, path);
        if (status == CurStatus::Success) {
            status =
                CurRdWv(file, entry, into.Window, into.Wave, into.Trace, into.Curves, 0, into.Progress, into.Links);
            CurRdWinPos(file, entry, into.Entry.Placement, into.Entry.WindowState);
        }
        CurFileClose(file, path);
        return status;
    }

    // Leaves the bytes at `path`, so a test can open the same stream again afterwards. `got` is
    // not cleared first.
    CurStatus read(const std::string& bytes)
    {
        WriteFile(path, bytes);
        return read(got);
    }

    /// `into` holds what the records held before.
    SpectrumRecords readSpectrum(const std::string& bytes, SpectrumRecords into = {})
    {
        WriteFile(path, bytes);
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_EQ(CurFileOpen(file, path), CurStatus::Success);
        EXPECT_EQ(CurRdSp(file, 0, into.Window, into.Layout, into.View, into.Data, got.Progress, into.Key),
                  CurStatus::Success);
        CurFileClose(file, path);
        return into;
    }

    // Takes `from` by reference because writing advances its `Progress`. The status is that of
    // CurWrWv, so an error has to show before the file is closed.
    CurStatus write(Records& from)
    {
        CurFileCreate(file, path);
        const CurStatus status =
            CurWrWv(file, from.Entry, from.Window, from.Wave, from.Trace, from.Curves, from.Progress, from.Links);
        CurFileClose(file, path);
        return status;
    }

    // Builds a version 10 stream with one field replaced, `offset` bytes behind `label` or,
    // without a label, from the start. The type of `value` sets how many bytes change: '\2' one,
    // uint16_t two, a double eight.
    template <typename Field>
    static std::string changed(const std::string& label, int offset, Field value)
    {
        HandMade stream(10);
        // Has to come before the patch, or the offsets would be written over a pointer that the
        // test has changed.
        stream.resolved();
        stream.patch((label.empty() ? 0 : stream.at(label)) + offset, value);
        return std::string(platform::asText(stream.bytes()));
    }

    // Declared before `path`, which is initialised from it.
    const ScratchFolder folder;
    std::filesystem::path path = folder / "test.cur";
    KwFile file;
    Records got;
};

TEST_F(CurStream, ReadsEveryVersion)
{
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE(version);
        got = {};
        ASSERT_EQ(read(HandMade(version).resolved()), CurStatus::Success);
        const WaveDataRecord& curve = got.Curves[0];
        EXPECT_THAT(LevelsOf(curve.Blocks[0]), ElementsAre(5, -6, 7));
        // "20000101" and "120000" mean noon on 1 January 2000: day 36526 counted from 30 December
        // 1899, plus a half.
        EXPECT_EQ(std::tie(curve.Name, curve.XUnit, curve.YUnit, curve.Time), std::tuple("Coil", "s", "dgC", 36526.5));
        EXPECT_EQ(std::tie(curve.SampleInterval, curve.XOrigin, curve.LevelUnit, curve.YOffset),
                  std::tuple(0.25, -1, 0.5, 3));
        // The x range -1 to 19 over 10 divisions gives 2, and the y range -7 to 9 gives centre 1
        // and, over 8 divisions, again 2. All versions must agree, whether they store a scale, a
        // range in the view or a range with the axis.
        EXPECT_EQ(std::tie(curve.XStart, curve.XPerDiv, curve.YCentre, curve.YPerDiv), std::tuple(-1, 2, 1, 2));
        EXPECT_EQ(std::tie(got.Trace.XStart, got.Trace.XPerDiv, got.Trace.YCentre, got.Trace.YPerDiv),
                  std::tuple(-1, 2, 1, 2));
        EXPECT_EQ(curve.XExponent, version > 3 ? -2 : ExponentUnset);
        EXPECT_EQ(curve.SourceCode, version > 7 ? 21 : 0);
        EXPECT_EQ(got.Trace.Name, version > 1 ? "Probe input A" : "Probe input ");
        EXPECT_EQ(got.Trace.Color, version > 1 ? 0x00FE01 : Black);
        EXPECT_EQ(std::tie(got.Window.DescrCount, got.Window.Descr[1], got.Window.DescrVisible),
                  std::tuple(2, "two", true));
        EXPECT_EQ(got.Window.Caption, version > 2 ? "Motor" : "");
        // Version 1 stores no axis flags, so both grids take their default there. From version 2
        // on the stream turns the y grid off.
        EXPECT_EQ(std::tie(got.Wave.ShowXGrid, got.Wave.ShowYGrid), std::tuple(true, version == 1));
        EXPECT_EQ(got.Wave.Cursor[0].Position, version > 3 ? -0.5 : CursorUnset);
        EXPECT_EQ(got.Wave.Cursor[1].Position, CursorUnset);
        EXPECT_EQ(got.Entry.Placement.GraphHeight, version > 4 ? 170 : 0);
        EXPECT_EQ(std::tie(got.Links.Active, got.Links.PairId, got.Links.SpectrumKey),
                  std::tuple(version > 5, version > 8 ? 2309 : 0, version > 9 ? 17 : 0));
        EXPECT_EQ(got.Progress, 100);
    }
}

TEST_F(CurStream, OldStreamsWorkOutTheirScalesInSinglePrecision)
{
    // 0.1 and 0.3 are not exact in either precision, so the two ways of working out a division differ.
    const float single = (0.3F - 0.1F) / 10;
    // The trace's y edges are first rounded to whole level steps, the nearest multiples of 0.1 being 1 and 3 steps;
    // the curve's own edges are taken as they are.
    const double step = 0.1;
    const double bottom = step * 1;
    // In double precision 0.1 * 3 is 0.30000000000000004, not 0.3, so the product cannot be
    // replaced by the literal.
    const double top = step * 3;
    // The centre (top - bottom) / 2 + bottom and the height of a division (top - bottom) / 8.
    using YScales = std::pair<double, double>;
    // The parameters are generic so that float arguments keep the whole calculation in float. The
    // result widens to double only when the pair is made, which loses nothing.
    const auto yScales = [](auto b, auto t) { return YScales((t - b) / 2 + b, (t - b) / 8); };
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        HandMade stream(version);
        stream.resolved();
        for (const std::string view : {"x view", "y view"}) {
            // The range stands twice in a view, and both copies are changed. The one at 44 exists
            // only in versions 3 to 8.
            for (const std::size_t low : {26, 44}) {
                stream.patch(stream.at(view) + low, 0.1);
                stream.patch(stream.at(view) + low + 8, 0.3);
            }
        }
        stream.patch(stream.at("y") + 24, step);  // the level unit of the y axis record
        got = {};
        ASSERT_EQ(read(std::string(platform::asText(stream.bytes()))), CurStatus::Success);
        const double expected = version == 3 ? single : (0.3 - 0.1) / 10;
        EXPECT_EQ(got.Trace.XPerDiv, expected);
        EXPECT_EQ(got.Curves[0].XPerDiv, expected);

        // For version 3 the edges are multiplied out in double and only then narrowed to float.
        const YScales trace =
            version == 3 ? yScales(static_cast<float>(bottom), static_cast<float>(top)) : yScales(bottom, top);
        const YScales curve = version == 3 ? yScales(0.1F, 0.3F) : yScales(0.1, 0.3);
        EXPECT_EQ(YScales(got.Trace.YCentre, got.Trace.YPerDiv), trace);
        EXPECT_EQ(YScales(got.Curves[0].YCentre, got.Curves[0].YPerDiv), curve);
    }
}

TEST_F(CurStream, WritesExactlyTheBytesOfVersion10)
{
    const std::string expected = HandMade(10).resolved();
    ASSERT_EQ(read(expected), CurStatus::Success);
    const std::array<Color, 3> colors = {White, Black, 0x00FE01};
    // Reading fills the placement but not the palette, so the colours are supplied here. Their
    // order matters, because the stream refers to them by index.
    got.Entry.Colors = colors;
    ASSERT_EQ(write(got), CurStatus::Success);
    EXPECT_EQ(FileContents(path), expected);
    EXPECT_EQ(got.Progress, 200);
}

TEST_F(CurStream, ReadsTheSpectraOfEveryVersion)
{
    for (int version = 2; version <= 10; ++version) {
        SCOPED_TRACE(version);
        // Each call starts from fresh records, so nothing carries over from the version before.
        const auto [window, layout, view, data, key] = readSpectrum(HandMadeSpectrum(version).resolved());
        EXPECT_THAT(LevelsOf(data.Curve.Blocks[0]), ElementsAre(-5, -6));
        EXPECT_THAT(LevelsOf(data.Curve.Blocks[1]), ElementsAre(7, 8));
        EXPECT_EQ(std::tie(data.Curve.Name, data.Curve.YUnit, data.Curve.SampleInterval),
                  std::tuple("Coil", "A", 0.25));
        EXPECT_EQ(std::tie(view.GraphTitle, view.XTitle, view.XTitleCustom, view.YTitleCustom, view.VertYLabel),
                  std::tuple("Phase 1", "Order of the bar", true, false, true));
        EXPECT_EQ(std::tie(view.BarColour, layout.GridColour, layout.ShowXGrid, layout.ShowYGrid),
                  std::tuple(0xFFU, 0xFFU, true, false));
        EXPECT_EQ(window.Caption, version > 2 ? "Mains" : "");
        EXPECT_EQ(key, version > 9 ? 17 : 0);
        EXPECT_EQ(data.Curve.OriginCode, 254);
        // Versions 2 and 3 store no modes, bar range or cursors.
        if (version <= 3)
            continue;
        EXPECT_EQ(std::tie(view.XMode, view.FirstBar, view.LastBar, view.FirstFreq, view.LastFreq),
                  std::tuple(SpXMode::BarNumber, 3, 31, 150, 1550));
        EXPECT_EQ(std::tie(view.FixedFundamental, view.SpectrumType, layout.Cursors[0].Bar), std::tuple(50, true, 5));
        EXPECT_EQ(std::tie(view.YMode, view.YMaxV, view.YMaxVrms, view.YMaxDb, view.YMaxPerc),
                  std::tuple(SpYMode::Rms, 11, 12, 13, 14));
    }
}

TEST_F(CurStream, UnknownSpectrumModesTakeTheirDefaults)
{
    // The standard modes are the frequency axis and percent. The records held other modes before, as a window's do
    // when the user has chosen them, so a reader that leaves an unknown mode alone is caught.
    SpectrumRecords before;
    before.View.XMode = SpXMode::BarNumber;
    before.View.YMode = SpYMode::Decibel;
    // The first values beyond the last mode (Frequency 1, Peak 3), some further on, and the largest byte.
    const std::pair<std::uint8_t, std::uint8_t> stored[] = {{2, 4}, {7, 9}, {255, 255}};
    for (const auto& [x, y] : stored) {
        SCOPED_TRACE(testing::Message() << "XMode " << int{x} << ", YMode " << int{y});
        HandMadeSpectrum stream(10);
        stream.resolved();
        // Byte 60 of either view holds the mode in a version 10 spectrum.
        stream.patch(stream.at("x view") + 60, x);
        stream.patch(stream.at("y view") + 60, y);
        // `before` is passed by value, so each round starts again with BarNumber and Decibel.
        const auto [window, layout, view, data, key] =
            readSpectrum(std::string(platform::asText(stream.bytes())), before);
        EXPECT_EQ(std::pair(view.XMode, view.YMode), std::pair(SpXMode::Frequency, SpYMode::Percent));
    }
}

TEST_F(CurStream, WritesExactlyTheBytesOfASpectrum)
{
    const std::string expected = HandMadeSpectrum(10).resolved();
    const auto [window, layout, view, data, key] = readSpectrum(expected);
    const std::array<Color, 3> colors = {White, Black, 0x0000FF};
    // Left and Top are set to 0 because the hand-made placement is all zeros.
    const CurEntry entry{.Count = 1, .WindowCount = 1, .Colors = colors, .Placement = {.Left = 0, .Top = 0}};
    CurFileCreate(file, path);
    EXPECT_EQ(CurWrSp(file, entry, window, layout, view, data, got.Progress, key), CurStatus::Success);
    CurFileClose(file, path);
    EXPECT_EQ(FileContents(path), expected);
}

TEST_F(CurStream, TakesTheStandardColoursWhereNoneAreStored)
{
    // The first palette byte tells whether colours follow: 1 for yes, 0 for none. A 2 is refused
    // as BadPalette.
    ASSERT_EQ(read(changed("palette", 0, '\0')), CurStatus::Success);
    EXPECT_EQ(got.Trace.Color, RgbColor(0, 128, 0));
}

TEST_F(CurStream, WidensNarrowSamples)
{
    ASSERT_EQ(read(HandMade(8, 1).resolved()), CurStatus::Success);
    // -6 is the byte 0xFA and would come out as 250 if it were widened without its sign. In 16
    // bits -32768 stands for "no value" and has to become LvlNoValue, not a real level.
    EXPECT_THAT(LevelsOf(got.Curves[0].Blocks[0]), ElementsAre(5, -6, 7));
    ASSERT_EQ(read(HandMade(8, 2).resolved()), CurStatus::Success);
    EXPECT_THAT(LevelsOf(got.Curves[0].Blocks[0]), ElementsAre(5, -6, LvlNoValue));
}

TEST_F(CurStream, TellsWhatIsWrongWithADamagedStream)
{
    using std::uint16_t, std::uint32_t;
    EXPECT_EQ(read(changed("", 0, 'X')), CurStatus::BadFormat);
    EXPECT_EQ(read(changed("", 4, -1.0)), CurStatus::BadVersion);
    EXPECT_EQ(read(changed("", 12, 9.5)), CurStatus::BadVersion);
    EXPECT_EQ(read(changed("palette", 0, '\2')), CurStatus::BadPalette);
    EXPECT_EQ(read(changed("levels", 2, uint16_t{3})), CurStatus::BadSampleWidth);
    EXPECT_EQ(read(changed("x", 0, uint32_t{0xFFFFFFFF})), CurStatus::ReadError);
    // Byte 78 is the role of the axis. With 2 on the x axis levels arrive before any count is
    // known; with 1 on the y axis there are two counts and no levels.
    EXPECT_EQ(read(changed("x", 78, uint16_t{2})), CurStatus::BadFormat) << "levels before their count";
    EXPECT_EQ(read(changed("y", 78, uint16_t{1})), CurStatus::BadFormat) << "a second count";
    EXPECT_EQ(read(changed("curve", 0, uint32_t{3})), CurStatus::BadKind);

    WindowKind kind{};
    // Opens the stream of the last read above, whose kind is 3, so this has to follow that check
    // directly.
    ASSERT_EQ(CurFileOpen(file, path), CurStatus::Success);
    EXPECT_EQ(CurCurveType(file, 0, kind), CurStatus::BadKind) << "must not pass for the end of the stream";
    CurFileClose(file, path);

    const std::string whole = HandMade(10).resolved();
    // Cuts the stream after every possible number of bytes, from none to all but one. Each cut
    // must give ReadError, including one that only halves the source code at the end.
    for (std::size_t size = 0; size < whole.size(); ++size)
        ASSERT_EQ(read(whole.substr(0, size)), CurStatus::ReadError) << size;
}

TEST_F(CurStream, EndsAChainThatLeadsBackToItself)
{
    // Byte 54 is the link to the next curve, here set to the curve itself. Reading has to stop
    // once the records are full.
    ASSERT_EQ(read(changed("curve", 54, static_cast<std::uint32_t>(HandMade(10).at("curve")))), CurStatus::Success);
    EXPECT_EQ(got.Trace.CurveCount, CurvesPerTrace);
}

TEST_F(CurStream, KeepsUnitsByTheirCodes)
{
    // Many names begin with another one, such as VAR, VA and Volt or dBm and dB, so a match on the
    // first letters would give the wrong unit. Unknown names come back empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Volt", "V"},       {"VAR", "VAR"},    {"VA", "VA"},    {"dgF", "dgF"}, {"degree C", "dgC"},
        {"degree K", "dgK"}, {"degree", "deg"}, {"dB", "dB"},    {"dBm", "dBm"}, {"dBx", ""},
        {"Pa", "Pascal"},    {"D%-", "D%-"},    {"furlong", ""},
    };
    ASSERT_EQ(read(HandMade(10).resolved()), CurStatus::Success);
    for (const auto& [written, expected] : cases) {
        got.Curves[0].YUnit = written;
        write(got);
        ASSERT_EQ(read(got), CurStatus::Success);
        EXPECT_EQ(got.Curves[0].YUnit, expected) << written;
    }
}

TEST_F(CurStream, KeepsAChainOfEnvelopesAndSharesTheirSpecialLevels)
{
    Records saved;
    saved.Links.Active = true;
    // The title has 22 characters, more than the 12 of a name field, so its rest has to survive as
    // well.
    saved.Trace = {.CurveCount = 3, .CurrentCurve = 1, .FirstCurve = 0, .YTitle = "A title of some length"};
    for (WaveDataRecord& curve : std::span(saved.Curves).first(3)) {
        SetLevels(curve.Blocks[0], {1, LvlNoValue, LvlInvalid, LvlInvalid, 4});
        // One level shorter than the first block, so the fifth position has a level on one side
        // only.
        SetLevels(curve.Blocks[1], {2, LvlOverRange, LvlOverRange, 3});
    }
    ASSERT_EQ(write(saved), CurStatus::Success);

    ASSERT_EQ(read(got), CurStatus::Success);
    EXPECT_EQ(std::tie(got.Trace.CurveCount, got.Trace.CurrentCurve, got.Trace.YTitle),
              std::tuple(3, 1, saved.Trace.YTitle));
    // Position by position: "no value" on one side passes to both (1), Invalid and OverRange each
    // stay (2), Invalid replaces the real 3 (3), and the 4 without a partner becomes "no value" in
    // both (4).
    EXPECT_THAT(LevelsOf(got.Curves[2].Blocks[0]), ElementsAre(1, LvlNoValue, LvlInvalid, LvlInvalid, LvlNoValue));
    EXPECT_THAT(LevelsOf(got.Curves[2].Blocks[1]), ElementsAre(2, LvlNoValue, LvlOverRange, LvlInvalid, LvlNoValue));
}

/// The extremes as a plain reading of their meaning gives them, level by level.
LevelExtremes PlainExtremes(const LevelList& levels)
{
    LevelExtremes extremes;
    const auto widen = [](std::int32_t& low, std::int32_t& high, std::int32_t level) {
        low = low == LvlNoValue ? level : std::min(low, level);
        high = high == LvlNoValue ? level : std::max(high, level);
    };
    for (const std::int32_t level : levels) {
        if (level != LvlNoValue)
            widen(extremes.MinAny, extremes.MaxAny, level);
        if (LvlIsReal(level))
            widen(extremes.Min, extremes.Max, level);
        else
            extremes.AllValid = false;
    }
    return extremes;
}

TEST_F(CurStream, LongRecordingsComeBackLevelForLevel)
{
    // Four million levels fill blocks large enough for huge pages. Random ones, and ones where every third is special.
    constexpr int Count = 4 << 20;
    // The fixed seed gives the same levels on every run.
    std::mt19937 random(36);
    LevelList noisy(Count);
    LevelList special(Count);
    constexpr std::int32_t Specials[] = {LvlOverRange, LvlNoValue, LvlInvalid};
    for (int i = 0; i < Count; ++i) {
        noisy[i] = static_cast<std::int32_t>(random());
        // Real levels lie between -1000 and 1000, from a remainder of 0 to 2000.
        special[i] = i % 3 == 0 ? Specials[random() % 3] : static_cast<std::int32_t>(random() % 2001) - 1000;
    }
    for (const LevelList& levels : {noisy, special, LevelList(Count, LvlNoValue)}) {
        ASSERT_EQ(read(HandMade(10).resolved()), CurStatus::Success);
        SetLevels(got.Curves[0].Blocks[0], levels);
        ASSERT_EQ(write(got), CurStatus::Success);
        // Cleared so that the levels compared below come from the file and not from the records
        // just written.
        got = {};
        ASSERT_EQ(read(got), CurStatus::Success);
        ASSERT_EQ(got.Curves[0].Blocks[0].Count, Count);
        EXPECT_TRUE(LevelsOf(got.Curves[0].Blocks[0]) == levels);
        EXPECT_EQ(WvCvLvlMinMax(got.Curves[0].Blocks[0]), PlainExtremes(levels));
    }
}

TEST_F(CurStream, StoresTheBlocksOfASpectrumLastFirst)
{
    SpLayoutRecord layout;
    layout.Cursors[1].Bar = 7;
    const SpViewRecord view{.GraphTitle = "Harmonics of phase 1", .YMode = SpYMode::Rms, .YMaxDb = 6, .LastBar = 31};
    SpDataRecord data;
    for (int block = 0; block < 3; ++block)
        SetLevels(data.Curve.Blocks[block], {block + 1});
    got.Entry.Colors = {&view.BarColour, 1};
    CurFileCreate(file, path);
    ASSERT_EQ(CurWrSp(file, got.Entry, got.Window, layout, view, data, got.Progress, 9), CurStatus::Success);

    platform::ByteWriter blocks;
    // Blocks[2] holds 3 and must come first, followed by 2 and 1, each behind its own count of one
    // and its width of four bytes.
    blocks.u16(1).u16(4).u32(3).u16(1).u16(4).u32(2).u16(1).u16(4).u32(1);
    EXPECT_NE(FileContents(path).find(platform::asText(blocks.bytes())), std::string::npos);

    SpLayoutRecord gotLayout;
    SpViewRecord gotView;
    SpDataRecord gotData;
    int key = 0;
    // Reads through the handle that CurFileCreate opened, so the file is closed only afterwards.
    ASSERT_EQ(CurRdSp(file, 0, got.Window, gotLayout, gotView, gotData, got.Progress, key), CurStatus::Success);
    CurFileClose(file, path);
    EXPECT_EQ(gotView, view);
    EXPECT_EQ(std::tie(key, gotLayout.Cursors[1].Bar), std::tuple(9, 7));
    EXPECT_THAT(LevelsOf(gotData.Curve.Blocks[2]), ElementsAre(3));
}

TEST_F(CurStream, DeliversTheBeginningOfACurveThatIsTooLong)
{
    ASSERT_EQ(read(HandMade(10).resolved()), CurStatus::Success);
    SetLevels(got.Curves[0].Blocks[0], LevelList(MaxCurveSamples + 1, 4));
    ASSERT_EQ(write(got), CurStatus::Success);
    got = {};
    // The status reports the cut, yet the records are filled: the count is the maximum and the
    // caption is there too.
    EXPECT_EQ(read(got), CurStatus::SamplesCut);
    EXPECT_EQ(std::tie(got.Curves[0].Blocks[0].Count, got.Window.Caption), std::tuple(MaxCurveSamples, "Motor"));
}

TEST_F(CurStream, ReportsAFullDisk)
{
    // On Linux every write to this device fails as if the disk were full. Buffered bytes must
    // therefore reach it before CurWrWv returns, or the error would go unnoticed.
    path = "/dev/full";
    EXPECT_EQ(write(got), CurStatus::WriteError);
}

}  // namespace
