/*
 * Tests single commands and queries on an open link, from the acknowledge to the questions put to
 * the user. A command goes out, the instrument acknowledges it with a digit and CR, and a query
 * then reads its reply; after a refusal the status byte decides the result. Only one transaction
 * may use the line at a time, and some commands need a pause before the next one. Waiting lets
 * timers run, which is how other code can get in between.
 */
#include "app/link/protocol.h"

#include "app/link/control.h"
#include "app/link/meter_queries.h"
#include "app/services/byte_arrays.h"
#include "platform/clock.h"
#include "tests/support/link_test.h"
#include "texts/link.h"

namespace {

using namespace std::chrono_literals;
using simulator::State;
using testing::ElementsAre;
using testing::IsEmpty;

using Protocol = LinkTest;

TEST_F(Protocol, JudgesTheAcknowledge)
{
    EXPECT_EQ(InsAutoset(), ResultCode::NotConnected);
    connectTo();
    shortenTimeouts();
    // A digit followed at once by CR is accepted, and 0, 1 and 6 pass through as results. 7, a
    // second digit, a blank or a missing CR all give 10, and so does silence.
    const std::pair<const char*, int> cases[] = {{"0\r", 0},   {"1\r", 1}, {"6\r", 6}, {"7\r", 10}, {"00\r", 10},
                                                 {"0 \r", 10}, {"\r", 10}, {"0", 10},  {"", 10}};
    for (const auto& [acknowledge, result] : cases) {
        instrument().answerNextWith(acknowledge);
        EXPECT_EQ(static_cast<int>(InsAutoset()), result) << acknowledge;
    }
}

TEST_F(Protocol, ACommandThatLeavesOutItsSettlingPauseIsCaught)
{
    connectTo();
    shortenTimeouts();
    for (const std::string command : {"AS", "AT", "IM 1"}) {
        // Run without the pause argument, so the HO right after it reaches an instrument that is
        // still busy and gets no proper acknowledge.
        EXPECT_EQ(InsRunCommand(command, TimeoutClass::Medium), ResultCode::Ok) << command;
        EXPECT_EQ(InsHoldRun(true), ResultCode::BadAcknowledge) << command;
        EXPECT_THAT(instrument().unsettled(), ElementsAre(testing::StartsWith("HO ("))) << command;
        instrument().clearLog();
        // Lets the instrument settle before the next round, which would otherwise fail because of
        // this one's command.
        platform::pause(1s);
    }
    EXPECT_EQ(InsRunCommand("AS", TimeoutClass::Medium, 1s), ResultCode::Ok);
    EXPECT_EQ(InsHoldRun(true), ResultCode::Ok);
    EXPECT_THAT(instrument().unsettled(), IsEmpty());
}

TEST_F(Protocol, AsksForTheStatusByteAfterARefusal)
{
    connectTo();
    // HO is refused with the same digit both times, so the difference in the result can come only
    // from the status byte.
    for (const auto& [statusByte, result] : {std::pair(7, ResultCode::Refused), {8, ResultCode::WrongState}}) {
        instrument().change([byte = statusByte](State& state) { state.statusByte = byte; });
        instrument().inject(Fault::refuse(2).on("HO"));
        EXPECT_EQ(InsHoldRun(true), result);
        EXPECT_THAT(takeCommands(), ElementsAre("HO", "ST"));
    }
}

TEST_F(Protocol, TurnsASecondTransactionAwayWithoutHarmToTheFirst)
{
    connectTo();
    std::vector<ResultCode> intrusions;
    // Fires while the transaction below is waiting. The intruder must get Busy both as result and
    // as error, and an hour passing in the middle must not make the outer reply time out.
    platform::Timer intruder([&] {
        intrusions.push_back(InsHoldRun(true));
        platform::Clock::advance(1h);  // the user takes time over the message
        intrusions.push_back(ComGetError());
    });

    instrument().inject(Fault::stallAfter(4, 300ms).on("IS"));
    // The stall lasts 300 ms of real time while the program's clock runs ClockSpeed times as fast;
    // the factor puts the intruder about 50 ms into the stall.
    intruder.startOnce(50ms * ClockSpeed);
    EXPECT_EQ(InsQueryStatus(), 8192);
    EXPECT_THAT(intrusions, ElementsAre(ResultCode::Busy, ResultCode::Busy));
    EXPECT_THAT(takeCommands(), ElementsAre("IS"));

    // This time the intruder comes during the settling pause after AS, when no reply is awaited.
    // The line still counts as in use, so no HO is sent.
    intruder.startOnce(100ms * ClockSpeed);
    EXPECT_EQ(InsRunCommand("AS", TimeoutClass::Medium, 300ms * ClockSpeed), ResultCode::Ok);
    EXPECT_THAT(takeCommands(), ElementsAre("AS"));
}

TEST_F(Protocol, AByteOfTheMemoryFlagsMayLookLikeTheEndOfTheLine)
{
    connectTo("540-317");
    shortenTimeouts();
    // In the first reply the data after the second comma starts with a CR. Reading up to the first
    // CR would return just 30,10 and a comma with that CR and leave the rest on the line.
    for (const char* reply : {"30,10,\rab\r\r\r", "30,10,a\r"}) {
        instrument().answerNextWith(std::string("0\r") + reply);
        EXPECT_EQ(BaToStr(InsQueryMemFlags()), reply);
    }
}

TEST_F(Protocol, WaitingForAReplyEndsEvenWhenTheTimeOutIsUsedUp)
{
    connectTo();
    shortenTimeouts();
    // The line is read directly here and not by a command, so the test opens the transaction
    // itself.
    const LinkTransaction link;
    ComTimerStop();
    EXPECT_THAT(InsReadLine(CarriageReturn), IsEmpty());
    EXPECT_EQ(ComGetError(), ResultCode::TimedOut);
}

TEST_F(Protocol, AnEndlessSenderCannotHoldTheProgram)
{
    connectTo();
    shortenTimeouts();
    instrument().inject(Fault::endlessNoise(2).on("QM"));
    EXPECT_THAT(InsQueryMeterAll(), IsEmpty());
    // The noise goes on after the query has given up, so the next command finds no clean
    // acknowledge either. It must still return.
    EXPECT_EQ(InsAutoset(), ResultCode::BadAcknowledge);

    instrument().clearFaults();
    // Bytes sent before the fault was cleared may still arrive, so the link may need several
    // attempts to recover.
    EXPECT_TRUE(waitUntil([] { return InsAutoset() == ResultCode::Ok; }));
}

TEST_F(Protocol, AsksBeforePuttingTheInstrumentOnHold)
{
    connectTo();
    instrument().change([](State& state) { state.needsHold = true; });
    answerNext(Answer::No);
    EXPECT_FALSE(InsCheckHold());
    answerNext(Answer::Yes);
    EXPECT_TRUE(InsCheckHold());
    EXPECT_TRUE(InsCheckHold());
    // Declining leaves it at the query; agreeing adds HO. The third call finds the instrument on
    // hold already and asks nothing, hence two questions for three calls.
    EXPECT_THAT(takeCommands(), ElementsAre("IS", "IS", "HO", "IS"));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LinkAskHold, Text::LinkAskHold));

    // Now the status query itself is refused. That is reported as a fault, without the question
    // about hold.
    instrument().inject(Fault::refuse(5));
    EXPECT_FALSE(InsCheckHold());
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LinkInstrumentFault));
}

TEST_F(Protocol, SetsTheModeOnlyWhenItDiffersAndLetsItSettle)
{
    connectTo();
    EXPECT_EQ(InsSetAcqMode(AcquisitionMode::Scope), ResultCode::Ok);
    const auto start = platform::Clock::now();
    EXPECT_EQ(InsSetAcqMode(AcquisitionMode::Meter), ResultCode::Ok);
    EXPECT_GE(platform::Clock::now() - start, SettlingPause);
    // Each call first asks for the current mode, and IM follows only for the change. The list is
    // taken before InsAcqMode, which might add to it.
    EXPECT_THAT(takeCommands(), ElementsAre("QI 50", "QI 50", "IM 2"));
    EXPECT_EQ(InsAcqMode(), AcquisitionMode::Meter);
}

TEST_F(Protocol, OnlyThe311IsAskedForOneReadingAtATime)
{
    const int readings[] = {11, 21};
    connectTo("312");
    EXPECT_THAT(InsQueryReadings(readings), testing::Not(IsEmpty()));
    EXPECT_THAT(takeCommands(), ElementsAre("QM 11,21"));

    connectTo("311");
    instrument().answerNextWith("0\r1E0\r");
    instrument().answerNextWith("0\r2E0\r");
    // The single replies are joined by a comma and keep their own CR, so a reader of the list has
    // to expect one after each value.
    EXPECT_EQ(BaToStr(InsQueryReadings(readings)), "1E0\r,2E0\r");
    EXPECT_THAT(takeCommands(), ElementsAre("QM 11", "QM 21"));

    // A refusal of the second reading also drops the first, so the caller gets no half list.
    instrument().inject(Fault::refuse(1).on("QM 21"));
    EXPECT_THAT(InsQueryReadings(readings), IsEmpty());
}

TEST_F(Protocol, AnUnlistedResultIsShownByItsNumber)
{
    // 11 is cast to the enumeration without being one of its listed results. The message then is a
    // general one that has the number filled in.
    const ResultMessage message = ErrTextOf(static_cast<ResultCode>(11));
    EXPECT_EQ(TextNumber(message.Id), 12510);
    EXPECT_THAT(message.Text, testing::HasSubstr("11"));
}

}  // namespace
