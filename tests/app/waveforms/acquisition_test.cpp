/*
 * Reads waveforms from the simulated instrument under various transfer settings and checks the
 * queries, windows, traces, messages and the hold state that is left. Most tests go through
 * read(), which stores the settings globally and runs the transfer as one command. Sources are
 * counted from 0, while the instrument has its own trace numbers: source 0 is queried as "QW 10"
 * and source 1 as "QW 20". The last test goes the other way and sends a curve to the instrument.
 */
#include "app/waveforms/acquisition.h"

#include "app/link/operations/settings.h"
#include "app/link/waits.h"
#include "app/services/status.h"
#include "app/transfers/recording.h"
#include "app/transfers/selection_commands.h"
#include "app/waveforms/graph/cursors.h"
#include "app/waveforms/graph/data_table.h"
#include "app/waveforms/graph/readout.h"
#include "app/waveforms/reference.h"
#include "app/waveforms/tables.h"
#include "app/windows/dispatch.h"
#include "platform/clock.h"
#include "tests/support/link_test.h"
#include "tests/support/made_waves.h"
#include "texts/waveforms.h"
#include "texts/windows.h"

using simulator::State;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Red is in the lowest byte and blue in the highest, the reverse of the usual web notation.
constexpr Color Red = 0x0000FF;
constexpr Color Blue = 0xFF0000;
constexpr Color Grey = 0x808080;

class WaveTransfers : public LinkTest {
protected:
    static void read(std::initializer_list<int> sources, const TransferSettings& settings = {})
    {
        ItemSelection selection;
        for (const int source : sources)
            selection.at(source).Selected = true;
        // Stored afresh on each call, so settings of an earlier read in the same test do not carry
        // over.
        StoredTransfers[TransferKind::Waveform] = settings;
        // Stays open until WvDispWvs has returned, so the whole series runs inside one command.
        const CommandScope command;
        WvDispWvs(true, selection);
    }

    // Empties the log, including the commands that do not match, so each call covers what was sent
    // since the last one.
    std::vector<std::string> takeCommandsLike(std::string_view start)
    {
        auto commands = takeCommands();
        std::erase_if(commands, [&](const std::string& command) { return !command.starts_with(start); });
        return commands;
    }

    template <typename Field>
    static std::vector<Field> ofTraces(Field TraceRecord::* field)
    {
        std::vector<Field> values;
        // Looks at the last window alone: where sources get a window each, this shows the traces
        // of the final source.
        for (const int trace : WvTraces(LastCreatedWindow))
            values.push_back(TraceTable[trace].*field);
        return values;
    }
};

TEST_F(WaveTransfers, SourcesShareAWindowOrGetOneEach)
{
    connectTo();
    read({0, 1});
    EXPECT_THAT(takeCommandsLike("QW"), ElementsAre("QW 10", "QW 20"));
    EXPECT_EQ(WinCount(), 1);
    EXPECT_THAT(ofTraces(&TraceRecord::Color), ElementsAre(Red, Blue));
    EXPECT_TRUE(WinIsModified(LastCreatedWindow));
    EXPECT_FALSE(instrument().state().hold);

    instrument().change([](State& state) { state.hold = true; });
    read({0, 1}, {.Multiple = false});
    // One window from the first read and one for each of the two sources now.
    EXPECT_EQ(WinCount(), 3);
    EXPECT_THAT(ofTraces(&TraceRecord::Color), ElementsAre(Blue));
    // The instrument was on hold before this read and stays so; after the first read it was
    // running, as before.
    EXPECT_TRUE(instrument().state().hold);
}

TEST_F(WaveTransfers, AReferenceComesAlongWithItsInput)
{
    connectTo();
    instrument().change([](State& state) { state.activeTraces.insert(13); });
    read({0, 1});
    EXPECT_THAT(takeCommandsLike("QW"), ElementsAre("QW 10", "QW 13", "QW 20"));
    EXPECT_THAT(ofTraces(&TraceRecord::Color), ElementsAre(Red, Grey, Blue));
    // The reference takes the 100 per division of input A, not the 2 of input B.
    EXPECT_THAT(ofTraces(&TraceRecord::YPerDiv), ElementsAre(100, 100, 2));
}

TEST_F(WaveTransfers, MathComesAlongWithTheFirstSource)
{
    connectTo("540-329");
    instrument().change([](State& state) { state.activeTraces.insert(30); });
    read({0, 2});
    EXPECT_THAT(ofTraces(&TraceRecord::Name), ElementsAre("Input A", "Math A+B", "Input C"));
}

TEST_F(WaveTransfers, AnOverwritingSeriesKeepsItsWindowAlsoWhenASourceIsRefused)
{
    connectTo();
    instrument().change([](State& state) { state.activeTraces.erase(20); });
    read({0, 1}, {.NewMode = ResultMode::Overwrite});
    // The colour marks the trace: had the series made a new one, it would be red again.
    TraceTable[WavActiveTrace(LastCreatedWindow)].Color = Grey;
    read({0, 1}, {.AcqTimes = 2, .NewMode = ResultMode::Overwrite});

    EXPECT_EQ(WinCount(), 1);
    EXPECT_THAT(ofTraces(&TraceRecord::Color), ElementsAre(Grey));
    // One refusal of source 1 in the first read and two in the series of two transfers make three
    // messages.
    EXPECT_THAT(takeMessages(), testing::AllOf(testing::SizeIs(3), testing::Each(Text::WaveSourceInactive)));
}

TEST_F(WaveTransfers, ASeriesAsksOnceBeforeItOverwritesTheOldestWindows)
{
    connectTo();
    // Fills the table of waveform windows, so the next series has no free place.
    read({0}, {.AcqTimes = WinKindMax(WindowKind::Waveform)});
    answerNext(Answer::No);
    read({0}, {.AcqTimes = 3});
    // After No nothing is read, so the last window is still number 25. After Yes the three oldest
    // are used again, 1 to 3, and each series has asked once.
    EXPECT_EQ(LastCreatedWindow, 25);

    answerNext(Answer::Yes);
    read({0}, {.AcqTimes = 3});
    EXPECT_EQ(LastCreatedWindow, 3);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::AskOverwriteOldest, Text::AskOverwriteOldest));
}

TEST_F(WaveTransfers, AskedForEverythingA31xSkipsWhatIsOff)
{
    connectTo("311");
    instrument().change([](State& state) { state.activeTraces = {10}; });
    read({0, 1, 4, 5}, {.AcqTimes = 2});
    // The first transfer tries the four sources and finds 10 alone active; the second asks just
    // for that one. Sources that are off go without a message here.
    EXPECT_THAT(takeCommandsLike("QW"), ElementsAre("QW 10", "QW 20", "QW 11", "QW 21", "QW 10"));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(WaveTransfers, ErrorsEndTheSeriesAndLeaveNoWindow)
{
    connectTo();
    instrument().inject(Fault::refuse(1).on("QW"));
    read({0, 1}, {.AcqTimes = 5});
    // The first refusal ends the series of five before source 1 is asked, and the instrument is
    // left on hold.
    EXPECT_THAT(takeCommandsLike("QW"), ElementsAre("QW 10"));
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_TRUE(instrument().state().hold);

    instrument().change([](State& state) { state.waveforms[20] = {"short", "x"}; });
    read({0, 1});
    EXPECT_THAT(takeMessages(), ElementsAre(ErrTextOf(ResultCode::BadWaveform).Id));
    EXPECT_EQ(WinCount(), 0);
}

TEST_F(WaveTransfers, RecordingSavesEveryTransferAndEndsOnHoldWhenItCannot)
{
    connectTo();
    const std::filesystem::path run = folder.path() / "run";
    std::filesystem::create_directory(run);
    RecTarget = {folder.path(), "run", "CSV"};
    read({0, 1}, {.AcqTimes = 2, .NewMode = ResultMode::Record, .Multiple = false});
    std::vector<std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(run))
        files.push_back(file.path().filename());
    // Directory order is not defined, so the names are compared in any order.
    EXPECT_THAT(files, testing::UnorderedElementsAre("rec1A.CSV", "rec1B.CSV", "rec2A.CSV", "rec2B.CSV"));
    // Two transfers of two sources still leave two windows, because recording uses them again.
    EXPECT_EQ(WinCount(), 2);
    EXPECT_FALSE(instrument().state().hold);

    takeCommands();
    // Without its folder the first save fails, so one query is sent out of a series of three.
    std::filesystem::remove_all(run);
    read({0}, {.AcqTimes = 3, .NewMode = ResultMode::Record});
    EXPECT_THAT(takeCommandsLike("QW"), ElementsAre("QW 10"));
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_TRUE(instrument().state().hold);
}

TEST_F(WaveTransfers, StoppingSkipsTheSourcesLeftAndLetsTheInstrumentRun)
{
    connectTo("540-329");
    platform::Timer user([] {
        if (WinCount() > 0)
            MnRequestStop();
    });
    user.startRepeating(std::chrono::milliseconds(1));
    // A continuous series has no end of its own; the timer stops it once a window exists, at the
    // first or second of four sources.
    read({0, 1, 2, 3}, {.AcqMode = RepeatMode::Continuous, .Multiple = false});
    EXPECT_THAT(WinCount(), testing::AnyOf(1, 2));
    EXPECT_FALSE(instrument().state().hold);
}

TEST_F(WaveTransfers, ARangeOfFramesIsReadAsAReplay)
{
    connectTo();
    ItemSelection selection;
    selection[1] = {.Selected = true, .From = -2, .To = 0, .Kind = RangeMode::FromTo};
    const CommandScope command;
    WvDispWvs(false, selection);
    EXPECT_THAT(takeCommandsLike("QW"), ElementsAre("QW 20", "QW 20", "QW 20"));
    // Frames -2, -1 and 0 become three curves of one trace.
    EXPECT_EQ(WvCurveCount(WavActiveTrace(LastCreatedWindow)), 3);
}

TEST_F(WaveTransfers, EveryFamilyShowsTheSignalAsItIs)
{
    // Input B is a square wave of 2.5 V and 100 Hz. A 31x sends it as minima and maxima, a level apart.
    for (const char* model : {"312", "554", "557C", "742C", "540-339"}) {
        SCOPED_TRACE(model);
        connectTo(model);
        WvCmdAcquireSource(1);
        const int window = LastCreatedWindow;
        WvCursorMoveTo(window, 1, 0.002);
        // The period is 10 ms, so 2 ms lies in the high half and 17 ms, two periods less 3 ms, in
        // the low half. That gives 15.0 ms and -2.5 - 2.5 = -5 V.
        WvCursorMoveTo(window, 2, 0.017);

        const auto readout = WvReadoutCells(WvRecord(window));
        EXPECT_EQ(readout[ReadoutDeltaX].at(0), (ValueText{"15.0", "ms"}));
        // A number that cannot be read becomes 0, which is far enough from -5 to fail the check.
        EXPECT_NEAR(StrToNumber(readout[ReadoutDeltaY].at(0).Number).value_or(0), -5, 0.1);
        const ValueText maximum = WvTableValues(WavActiveTrace(window), false)[8].Value;
        EXPECT_NEAR(StrToNumber(maximum.Number).value_or(0), 2.5, 0.1);
        EXPECT_EQ(maximum.Unit, "V");
    }
}

TEST_F(WaveTransfers, TheActiveCurveGoesBackAsAReference)
{
    connectTo();
    EXPECT_FALSE(WvCanSend());
    MakeWaves({{.Blocks = {SquareLevels(1000, 200)}}});
    ASSERT_TRUE(WvCanSend());

    WvCmdSendReference(1);
    EXPECT_THAT(takeCommandsLike("PW"), ElementsAre("PW 23,v"));
    EXPECT_EQ(instrument().state().references.at(23).size(), 6U + 2 * 250);
    IntvWaitMs(1000);  // as the reference dialog does after each send, for the instrument to store it

    instrument().inject(Fault::refuse(2).on("PW"));
    WvCmdSendReference(0);
    // Must follow the refused send, since outside scope mode the program reports the mode instead.
    instrument().change([](State& state) { state.mode = simulator::Mode::Meter; });
    WvCmdSendReference(0);
    EXPECT_THAT(takeMessages(), ElementsAre(Text::WaveReferenceRefused, Text::WaveReferenceNeedsScope));
}

}  // namespace
