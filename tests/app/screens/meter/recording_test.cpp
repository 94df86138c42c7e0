// Samples, their file and its loading, without an instrument and without waiting.
#include "app/link/operations/series.h"
#include "app/screens/meter/acquisition.h"
#include "app/screens/meter/channel.h"
#include "app/screens/meter/recorder_window.h"
#include "app/screens/meter/recording_parser.h"
#include "app/screens/meter/recording_reader.h"
#include "app/screens/meter/recording_writer.h"
#include "app/screens/meter/sampling.h"
#include "app/screens/meter/unit_axes.h"
#include "app/services/status.h"
#include "app/waveforms/graph/axes.h"
#include "tests/app/screens/meter/recorded.h"
#include "tests/support/app_test.h"
#include "texts/files.h"
#include "texts/meter.h"

#include <gmock/gmock.h>

namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::DoubleEq;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// The s suffix keeps the zero byte inside the string: seven characters, the zero and two ones make
// ten bytes.
const std::string Signature = "KW.KWR \0\1\1"s;

/// Of a curve that has only real levels.
std::vector<double> ValuesOf(const WaveDataRecord& curve)
{
    std::vector<double> values;
    // A marker such as LvlNoValue would be scaled here like any other level and give a meaningless
    // value.
    for (const std::int32_t level : LevelsOf(curve))
        values.push_back(curve.YOffset + level * curve.LevelUnit);
    return values;
}

// Takes the place of the sampling loop: `start` makes window and file, `sample` sets the readings
// and their time and passes them through MtWinSample, and `written` or `load` looks at the
// resulting bytes. MultTrSettings must be complete before `start`, which writes the interval into
// the file's header.
class Recording : public AppTest {
protected:
    /// Leaves a window and the file as they are when the first sample is due. The resolution is 0.01.
    void start(int channels, const std::string& firstValue = "0.00")
    {
        std::vector<const WaveDataRecord*> curves;
        for (MeterReading& reading : std::span(MeterReadings).first(static_cast<std::size_t>(channels))) {
            // The name is taken before the reading joins the list, so the names R0, R1 and so on
            // match the channel numbers.
            const std::string name = "R" + std::to_string(list.size());
            reading = {.Name = name, .RawValue = firstValue, .Unit = "V", .Label = name, .Decimals = -2};
            reading.KwrChannel = static_cast<int>(list.size());
            list.push_back(&reading);
        }
        window = MtMakeWindow(list, false, 0);
        // The channels are found through TraceIndex, so this follows the making of the window.
        // Emptying them makes the first call of `sample` supply the first level.
        for (MeterReading* reading : list) {
            reading->SampleCount = 0;
            MtEmptyChannel(MtChannelOf(reading->TraceIndex));
            curves.push_back(&MtChannelOf(reading->TraceIndex));
        }
        KwrStartFile(curves, true);
    }

    void sample(double seconds, const std::vector<std::string>& values)
    {
        // Time is set by arithmetic from RecordStart and never waited for, so a test may jump by
        // hours. Rounding keeps a product such as 1.4 * 1000 from losing a millisecond.
        LastReadTime = RecordStart + std::chrono::milliseconds(std::lround(seconds * 1000));
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->RawValue = list[i]->ValueText = values[i];
        // The flush after each cycle is what lets `written` see the cycle at once.
        EXPECT_TRUE(MtWinSample(list));
        KwrFlushCycle();
    }

    /// The bytes that were flushed since the last call.
    std::string written()
    {
        const std::string all = FileContents(MtTmpRecFile());
        // The exchange hands over the old position while it stores the new one. The first call
        // starts at 0 and so includes the header.
        return all.substr(std::exchange(m_seen, all.size()));
    }

    /// The window that was made of these bytes, or 0.
    int load(const std::string& bytes)
    {
        // Ends the recording in progress, so take its bytes with `written` before calling this;
        // nothing can be sampled into the file afterwards.
        KwrEndFile();
        WriteFile(folder / "other.kwr", bytes);
        return KwrLoad(folder / "other.kwr") ? LastCreatedWindow : 0;
    }

    void SetUp() override
    {
        AppTest::SetUp();
        MultTrSettings = {.AcqMode = RepeatMode::Continuous, .AcqInterval = 1};
    }

    std::vector<MeterReading*> list;
    int window = 0;

private:
    std::size_t m_seen = 0;
};

TEST_F(Recording, WritesHeaderAndIntegersToTheByte)
{
    start(1, "12.50");
    const std::string header = written();
    // The literals are split where a digit follows an octal escape: written together, "\1" and "1"
    // would become the single byte \11.
    EXPECT_THAT(header, StartsWith(Signature + "\1\1\x10\0R0\0\x11\0V\0\1"s + "1\0\x12\0\0\5"s + "0\0\7\0"s));
    EXPECT_THAT(header, EndsWith("\2\0"s + "0.01\0\x13\0\x80\1\6\0"s + "12.50\0\x09"s));

    for (const std::int32_t level : {-1, 127, 128, -32769, LvlNoValue})
        KwrPutSample(level);
    KwrEndFile();
    // Tags 0B to 0E announce one to four bytes, high byte first. The top bit is the sign, so 127
    // fits one byte and 128 needs two. A negative level is stored as its magnitude less one: -1 is
    // 80, and -32769 is 80 80 00.
    EXPECT_EQ(written(), "\x0B\x80\x0B\x7F\x0C\x00\x80\x0D\x80\x80\x00\x0E\xFF\xFF\xFF\xFE\x08"s);
}

TEST_F(Recording, CoarsensTheUnitForAValueThatDoesNotFit)
{
    start(1, "12.50");
    WaveDataRecord& curve = MtChannelOf(list[0]->TraceIndex);
    const auto levelOf = [&](const char* value) {
        list[0]->RawValue = value;
        const std::int32_t level = MtSmpLevel(curve, *list[0]);
        EXPECT_TRUE(MtSmpAdd(curve, level));
        KwrFlushCycle();
        return level;
    };
    EXPECT_EQ(levelOf("12.50"), 0);
    EXPECT_EQ(levelOf("12.31"), -19);
    written();

    // From the offset 12.50, the value 200.00 would be level 18750 at 0.01; at the coarser 0.1 it
    // is 1875. The file gets the new unit, then the divisor 10 for the levels before it.
    EXPECT_EQ(levelOf("200.00"), 1875);
    EXPECT_EQ(written(), "\2\0"s + "0.1\0\4\0\0\0\0\x0A"s);
    // Earlier levels are divided too and cut towards zero: -19 becomes -1, not -2.
    EXPECT_THAT(LevelsOf(curve), ElementsAre(0, -1, 1875));

    // The unit grows from 0.1 to 1E11, a factor of 1E12 that no four-byte divisor holds. It is
    // written in two steps, 0x3B9ACA00 or 1E9 and then 0x3E8 or 1000.
    EXPECT_EQ(levelOf("5E+14"), 5000);
    EXPECT_THAT(written(), EndsWith("100000000\0\4\0\x3B\x9A\xCA\x00\2\0"s + "100000000000\0\4\0\0\0\x03\xE8"s));
}

TEST_F(Recording, TakesItsResolutionFromTheFirstValueAfterOverloads)
{
    start(1, "9.91E+37");
    int second = 0;
    for (const char* value : {"9.9E+37", "-9.9E+37", "9.91E+37", "", "1.2345", "1.2348"})
        sample(second++, {value});
    const WaveDataRecord& curve = MtChannelOf(list[0]->TraceIndex);
    const std::vector<std::int32_t> levels = LevelsOf(curve);
    EXPECT_THAT(std::vector(levels.begin(), levels.begin() + 4),
                ElementsAre(LvlOverRange, LvlInvalid, LvlNoValue, LvlNoValue));
    // With the 0.01 of the fixture, 1.2345 and 1.2348 could not be told apart. Coming this close
    // takes the finer resolution of the first real value.
    EXPECT_NEAR(curve.YOffset + levels[5] * curve.LevelUnit, 1.2348, 1E-9);
}

TEST_F(Recording, PutsEachValueIntoTheNearestInterval)
{
    start(1);
    // At one second an interval these times round to 0, 1, 2, 4 and 7, so intervals 3, 5 and 6
    // stay without a value. The file stores them as gaps of 1 and 2 ahead of the next level.
    for (const double seconds : {0.0, 1.4, 2.0, 3.6, 6.6})
        sample(seconds, {"0.00"});
    EXPECT_THAT(LevelsOf(MtChannelOf(list[0]->TraceIndex)),
                ElementsAre(0, 0, 0, LvlNoValue, 0, LvlNoValue, LvlNoValue, 0));
    EXPECT_THAT(written(), EndsWith("\x0F\0\0\0\1\x0B\0\x0F\0\0\0\2\x0B\0"s));
    EXPECT_EQ(MultTrCount(), 7);
}

TEST_F(Recording, CutsAGapAtTheLastSampleInTheFileToo)
{
    MultTrSettings = {.AcqTimes = 3, .AcqInterval = 1};
    start(2);
    sample(0, {"0.00", "0.00"});
    // The sample comes 60 intervals later in a series of 3. The gap may fill places two and three
    // and no more, and the late value itself finds no place.
    sample(60, {"0.00", "0.00"});
    const int loaded = load(written());
    for (const int each : {window, loaded})
        EXPECT_THAT(LevelsOf(each),
                    ElementsAre(ElementsAre(0, LvlNoValue, LvlNoValue), ElementsAre(0, LvlNoValue, LvlNoValue)));
}

TEST_F(Recording, PagesAtTheRightEdgeEvenAcrossAGap)
{
    start(2);
    const auto starts = [&] {
        std::vector<double> result;
        for (const ShownTrace& shown : WvShownTraces(window))
            result.push_back(shown.Trace.XStart);
        return result;
    };
    // The view is 300 seconds wide and moves in steps of 30. At 300 one step is enough; at 400 the
    // start must pass 100, which makes it 120 in one go.
    for (const auto& [seconds, xStart] : {std::pair{0, 0}, {299, 0}, {300, 30}, {301, 30}, {400, 120}}) {
        sample(seconds, {"1.00", "2.00"});
        EXPECT_THAT(starts(), Each(xStart)) << seconds;
    }
}

TEST_F(Recording, GoesOnInANewWindowWhenAChannelIsFull)
{
    start(1);
    sample(0, {"0.00"});
    // Lies beyond the limit, so it fills up the first channel. The new window begins with the
    // sample after it, 7.00.
    sample(MaxChannelSamples + 5, {"0.00"});
    sample(MaxChannelSamples + 6, {"7.00"});
    sample(MaxChannelSamples + 7, {"7.25"});

    EXPECT_THAT(WinAll(), ElementsAre(window, list[0]->RecWindow));
    EXPECT_EQ(WvShownTraces(window).at(0).Curve.SampleCount, 16'777'216);
    // Looked up again, because the reading now belongs to a trace of the new window.
    const WaveDataRecord& next = MtChannelOf(list[0]->TraceIndex);
    EXPECT_THAT(ValuesOf(next), ElementsAre(DoubleEq(7.00), DoubleEq(7.25)));
}

TEST_F(Recording, LeavesTheOffsetToAUserWhoHasScrolled)
{
    start(1);
    const TraceRecord& trace = TraceTable.at(static_cast<std::size_t>(list[0]->TraceIndex));
    sample(0, {"0.00"});
    sample(1, {"10.00"});
    EXPECT_EQ(std::pair(trace.YCentre, trace.YPerDiv), std::pair(6.0, 2.0));
    // Marks the view as set by the user: the centre then stays at 6 for the value 50, while the
    // scale still grows from 2 to 10 a division.
    WvRecord(window).ScalesDone = true;
    sample(2, {"50.00"});
    EXPECT_EQ(std::pair(trace.YCentre, trace.YPerDiv), std::pair(6.0, 10.0));
}

TEST_F(Recording, IsRecoveredUpToItsLastFlushedCycle)
{
    // Lives through writing and loading, so the number texts in the file must not pick up a
    // decimal comma.
    const GermanLocale german;
    MultTrSettings.AcqInterval = 7;
    start(2);
    sample(0, {"1.25", "9.9E+37"});
    sample(7, {"3.75", "4.700E-9"});
    // At 7 seconds an interval, 35 is interval 5 after interval 1, so the recovered file must also
    // bring back a gap of three.
    sample(35, {"-950.00", "4.900E-9"});
    sample(42, {"", "-20.5"});
    // Taken before KwrEndFile, so the end mark is missing as after a crash. The two bytes added
    // below begin a two-byte level that breaks off halfway and must leave no sample.
    const std::string flushed = written();
    KwrEndFile();
    WriteFile(MtTmpRecFile(), flushed + "\x0C\x01");

    answerNext(Answer::Yes);
    ASSERT_TRUE(KwrLoad({}));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::AskRecoverRecording));
    EXPECT_TRUE(DeleteTmpRecAtExit);
    EXPECT_TRUE(WinIsModified(LastCreatedWindow));
    EXPECT_EQ(LevelsOf(LastCreatedWindow), LevelsOf(window));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const WaveDataRecord& live = MtChannelOf(list[i]->TraceIndex);
        const auto [trace, curve] = WvShownTraces(LastCreatedWindow).at(i);
        EXPECT_EQ(std::tie(curve.Name, curve.YUnit, curve.YExponent), std::tie(live.Name, live.YUnit, live.YExponent));
        EXPECT_DOUBLE_EQ(curve.LevelUnit, live.LevelUnit);
        EXPECT_NEAR(curve.YOffset, live.YOffset, live.LevelUnit / 2);
        EXPECT_NEAR(curve.Time, live.Time, 1.0 / 86400);
        EXPECT_EQ(curve.SampleInterval, 7);
        EXPECT_EQ(trace.XPerDiv, 210);
    }
}

TEST_F(Recording, RefusesAFileThatItCannotShow)
{
    // In turn: nothing, a signature without its space, one with a changed byte, a header that
    // breaks off, no channels, and nine channels for one window. These are refused without a
    // message.
    for (const std::string& bytes :
         {""s, "KW.KWR\0\1\1\1\1"s, "KW.KWR \0\1\2\1\1"s, Signature + '\1', Signature + "\0\0"s, Signature + "\x09\1"})
        EXPECT_EQ(load(bytes), 0);
    EXPECT_THAT(takeMessages(), IsEmpty());

    answerNext(Answer::Yes);
    EXPECT_EQ(load(Signature + "\x1A\0"s), 0);
    EXPECT_EQ(takeMessages().back(), Text::MsgTooManyChannels);
    EXPECT_EQ(WinCount(), 0);
}

TEST_F(Recording, SkipsRecordsThatMakeNoSense)
{
    // In turn: a name for channel 2 of 0 and 1, a negative interval, one too large for a double, a
    // unit of zero, a divisor of zero, a negative gap, and an unknown tag. The reader must still
    // find the next record after each.
    const std::string nonsense = "\x10\2stray\0\1-1\0\1"s + "1E999\0\2\0"s + "0\0\4\0\0\0\0\0\x0F\x80\0\0\5\x63"s;
    const int loaded =
        load(Signature + "\2\1\2\0"s + "0.5\0\x0B\4\x09"s + nonsense + "\x0B\5\x0F\0\0\0\2\x0B\6\x08\x0B\7"s);
    // Tag 09 goes back to the first channel, so 5 follows 4 there. The gap of 2 and the 6 belong
    // to the second channel, and the 7 comes after the end mark 08 and is not read.
    EXPECT_THAT(LevelsOf(loaded), ElementsAre(ElementsAre(4, 5), ElementsAre(LvlNoValue, LvlNoValue, 6)));
    const WaveDataRecord& curve = WvShownTraces(loaded).front().Curve;
    EXPECT_EQ(std::tie(curve.Name, curve.SampleInterval, curve.LevelUnit), std::tuple("", 1, 0.5));
}

TEST_F(Recording, ShowsItsValuesDownToTheirResolutionWithoutARecordOfDigits)
{
    // 35.000, 35.010 and 35.020 at a resolution of 0.001. The scale is 0.01 a division around 35.01.
    const int loaded =
        load(Signature + "\1\1\1"s + "1\0\2\0"s + "0.001\0\6\0"s + "35\0"s + "\x0B\0\x09\x0B\x0A\x09\x0B\x14\x09"s);
    ASSERT_NE(loaded, 0);
    const int trace = WvRecord(loaded).FirstTrace;
    // At 0.01 a division two decimals would tell the lines apart; the third comes from the
    // resolution of 0.001.
    EXPECT_THAT(WavScaleYLabels(trace, TraceTable[trace].YCentre),
                ElementsAre("35.050", "35.040", "35.030", "35.020", "35.010", "35.000", "34.990", "34.980", "34.970"));
}

TEST_F(Recording, EndsAChannelAtItsLimit)
{
    // A gap of 0x7FFFFFFF runs far past the limit, and more follows for the full channel, yet the
    // user is told once.
    const int loaded = load(Signature + "\2\1\x0B\1\x0F\x7F\xFF\xFF\xFF\x0B\1\x09\x0B\1\x0F\x7F\xFF\xFF\xFF");
    EXPECT_EQ(WvShownTraces(loaded).at(1).Curve.SampleCount, 16'777'216);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::MsgSamplesCut));
    EXPECT_THAT(lastMessageText().toStdString(), testing::HasSubstr("16777216"));

    // Full at the very end of the file, the recording is whole.
    load(Signature + "\1\1\x0B\1\x0F\0\xFF\xFF\xFF\x08");
    // One level and a gap of 0xFFFFFF, or 16777215, make exactly 16777216 samples: the limit is
    // reached and nothing is cut.
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Recording, EndsAtATextLongerThanAnyItWrites)
{
    const auto named = [](std::size_t length) {
        return Signature + "\1\1\x0B\1\x10\0"s + std::string(length, 'n') + "\0\x0B\2"s;
    };
    EXPECT_THAT(LevelsOf(load(named(KwrLongestText))), ElementsAre(ElementsAre(1, 2)));
    // One character too many ends the reading at the name: the level before it is kept, the one
    // after it is lost, and the file still loads.
    EXPECT_THAT(LevelsOf(load(named(KwrLongestText + 1))), ElementsAre(ElementsAre(1)));
}

TEST_F(Recording, EndsWhereATailOfZeroBytesBegins)
{
    // Stray zero bytes are skipped; a crash's tail of them, here 2.5 GB that take no room, is where the data end.
    const std::string written = Signature + "\1\1\x0B\1"s + std::string(KwrZeroRunEnd - 1, '\0') + "\x0B\2"s;
    KwrEndFile();
    WriteFile(folder / "tail.kwr", written + std::string(KwrZeroRunEnd, '\0') + "\x0B\3"s);
    EXPECT_TRUE(KwrLoad(folder / "tail.kwr"));
    EXPECT_THAT(LevelsOf(WvShownTraces(LastCreatedWindow).at(0).Curve), ElementsAre(1, 2));

    WriteFile(folder / "tail.kwr", written);
    // Resizing extends the file with zero bytes. The time limit below holds only if the loader
    // gives up early in the tail instead of reading it through.
    std::filesystem::resize_file(folder / "tail.kwr", std::uintmax_t{2500} << 20);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(KwrLoad(folder / "tail.kwr"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_THAT(LevelsOf(WvShownTraces(LastCreatedWindow).at(0).Curve), ElementsAre(1, 2));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Recording, HasTrueValuesWhereverItsLoadingIsStopped)
{
    // The value 200 as level 200, as level 20 of ten times the unit, and as level 5 above an offset of 150.
    WriteFile(folder / "scales.kwr", "\x0C\0\xC8\2\0"s + "10\0\4\0\0\0\0\x0A\3\0\x80\0\0\x0E\6\0"s + "150\0\x0B\5"s);
    start(1);
    KwrEndFile();
    WaveDataRecord& curve = MtChannelOf(list[0]->TraceIndex);
    // The file has six records, so the loop stops after each one. A unit of 10 without its divisor
    // would turn level 200 into 2000; level 5 without the offset of 150 would read 50.
    for (int allowed = 1; allowed <= 6; ++allowed) {
        // The parser appends to the curve, so each round starts from an empty one with the unit
        // and offset that the file assumes.
        MtEmptyChannel(curve);
        curve.LevelUnit = 1;
        curve.YOffset = 0;
        RecordingInput input(folder / "scales.kwr");
        int asked = 0;
        KwrParseTags(input, std::array{&curve}, [&] { return ++asked <= allowed; });
        EXPECT_THAT(ValuesOf(curve), AllOf(Not(IsEmpty()), Each(200))) << allowed;
    }
}

TEST_F(Recording, KeepsTheTemporaryFileUntilItHasBeenLoaded)
{
    WriteFile(MtTmpRecFile(), Signature + "\x09\1");
    answerNext(Answer::Yes);
    EXPECT_FALSE(KwrLoad({}));
    EXPECT_FALSE(DeleteTmpRecAtExit) << "the load failed";

    const std::string valid = Signature + "\1\1\x0B\1\x0B\2";
    EXPECT_NE(load(valid), 0);
    EXPECT_FALSE(DeleteTmpRecAtExit) << "another file was loaded";

    WriteFile(MtTmpRecFile(), valid);
    // A load that is stopped still returns true with what it has read so far. The flag therefore
    // has to stay false, or the rest of the recording would be deleted at exit.
    platform::Timer stopper([] { MnRequestStop(); });
    stopper.startRepeating({});
    EXPECT_TRUE(KwrLoad(MtTmpRecFile()));
    stopper.stop();
    EXPECT_FALSE(DeleteTmpRecAtExit) << "the load was stopped";

    // Declining the offer also settles the matter: nothing is loaded, and the file may go.
    answerNext(Answer::No);
    EXPECT_FALSE(KwrLoad({}));
    EXPECT_TRUE(DeleteTmpRecAtExit);
    takeMessages();
}

TEST_F(Recording, ReusesTheUnitAxesThatNoWindowShows)
{
    start(1);
    // The unit V already has axis 1, so these 199 names take 2 to 200.
    for (int i = 1; i < 200; ++i)
        ASSERT_EQ(UnitAxisFind({.Name = std::to_string(i)}), i + 1);
    MeterReading another = {.Name = "R0", .Unit = "A"};
    // Axis 1 is on show and stays with V; axis 2 is the first that no window shows, so A takes it
    // over.
    EXPECT_THAT(MtUnitAxes(std::array{&another, list[0]}), ElementsAre(2, 1));
}

}  // namespace
