/*
 * Reads waveforms, screens and setups from the simulated instrument and compares them byte for
 * byte with what it holds. The fault tests damage, delay or cut a reply at a chosen offset, then
 * check the result code and often that the next command still works, which shows that no remains
 * of the bad reply are left on the line. Waveform reads return their result directly; screen and
 * setup reads return an empty array on failure and leave the reason in ComGetError, which must be
 * asked before another command replaces it.
 */
#include "app/link/connection.h"
#include "app/link/control.h"
#include "app/link/meter_queries.h"
#include "app/link/operations/screens.h"
#include "app/link/operations/setups.h"
#include "app/link/operations/waveforms.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/screen_window.h"
#include "app/services/byte_arrays.h"
#include "app/services/status.h"
#include "app/shell/main_frame.h"
#include "app/windows/closing.h"
#include "app/windows/placement.h"
#include "platform/clock.h"
#include "tests/support/link_test.h"

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using simulator::State;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Keeps one memory block for the whole test, so successive reads can reuse it. Source 0 is trace
// 10 on the instrument, which is why makeInputA stores its waveform there and the command reads QW
// 10.
class Downloads : public LinkTest {
protected:
    ResultCode readInputA() { return InsReadWaveform(0, block.handle()).Result; }
    std::string blockBytes() const { return BaToStr(LockedElems<std::uint8_t>(block.handle())); }

    void makeInputA(const simulator::Waveform& waveform)
    {
        instrument().change([&](State& state) { state.waveforms[10] = waveform; });
    }

    /// The pixels of the actual screen, as a window gets them.
    static ByteArray readPixels(ScreenFormat format)
    {
        // The picture takes the same way as in the program: transfer, window, conversion into a
        // frame. Frame 99 is just a slot that this helper reads back.
        ByteArray data;
        EXPECT_EQ(ScRdFromInstr(0, format, data), ResultCode::Ok);
        const int window = ScWinGet(0, WinDefaultPlacement(WindowKind::Screen));
        EXPECT_TRUE(InsScreenToImage(window, 99, format, data));
        const ScreenFrame& frame = ScRecord(window).Frames[99];
        const LockedElems<std::uint8_t> pixels(frame.ImageBlock, frame.Width * frame.Height);
        // Copied before the window closes, since the image block belongs to the window's frame.
        const ByteArray copy(pixels.begin(), pixels.end());
        WinClose(window);
        return copy;
    }

    ScopedBlock block;
};

TEST_F(Downloads, ALongWaveformWithControlCharactersArrivesIntact)
{
    // Repeats seven awkward bytes, among them CR, LF, the XON and XOFF codes, the comma and the #
    // that starts a record. 70000 bytes exceed what a 16-bit length can express.
    std::string samples;
    while (samples.size() < 70000)
        samples += "\r\x11\x13\n\xFF,#"s.substr(samples.size() % 7, 1);
    connectTo("540-329");
    makeInputA({"\x08head", samples});

    const WaveformReply reply = InsReadWaveform(0, block.handle());
    EXPECT_EQ(reply.Result, ResultCode::Ok);
    EXPECT_EQ(reply.HeaderByte, 8);
    // The block holds a two-byte length and the header, then a four-byte length and the samples:
    // 0x00011170 is 70000. The s suffix is needed because a plain literal would end at its first
    // zero byte.
    EXPECT_TRUE(blockBytes() == "\0\5\x08head\0\1\x11\x70"s + samples);
}

TEST_F(Downloads, A31xWaveformHasShortLengthsAndReusesABlockThatIsLargeEnough)
{
    connectTo("312");
    // Twelve bytes are more than the nine needed (2 + 2 for the header, 2 + 3 for the samples), so
    // the block keeps its size and the last three dots survive.
    GenElemsAssign(block.handle(), platform::asBytes("............"));
    makeInputA({"hd", "abc"});
    EXPECT_EQ(readInputA(), ResultCode::Ok);
    EXPECT_EQ(blockBytes(), "\0\2hd\0\3abc..."s);

    // Source 2 has no trace code on a 312. The call fails before anything is sent, and the log
    // below therefore shows just the first query.
    EXPECT_EQ(InsReadWaveform(2, block.handle()).Result, ResultCode::LineError);
    EXPECT_THAT(takeCommands(), ElementsAre("QW 10"));
}

// A single byte can matter a lot here. The samples have a four-byte length at offsets 14 to 17, so
// 0x20 at 15 announces 0x200003, about two million bytes, instead of 3. That has to be turned down
// as a bad reply and not waited for.
TEST_F(Downloads, EachFaultOfAWaveformHasItsResultAndTheNextCommandWorks)
{
    // 0 acknowledge, 2 header record, 10 comma, 11 sample record, 14 its length, 22 CR.
    const std::pair<Fault, ResultCode> cases[] = {
        {Fault::badCheckByte(0), ResultCode::BadChecksum},
        {Fault::badCheckByte(1), ResultCode::BadChecksum},
        {Fault::overwrite(21, "x\rmore"), ResultCode::BadReply},
        {Fault::overwrite(4, "\x81"), ResultCode::BadReply},
        {Fault::overwrite(10, ";"), ResultCode::BadReply},
        {Fault::overwrite(14, "\xFF"), ResultCode::BadReply},
        {Fault::overwrite(15, "\x20"), ResultCode::BadReply},
        {Fault::silence(), ResultCode::BadAcknowledge},
        {Fault::stallAfter(19), ResultCode::TimedOut},
        {Fault::cutAfter(10), ResultCode::BadReply},
        {Fault::cutAfter(22), ResultCode::BadReply},
    };
    connectTo();
    makeInputA({"hd", "abc"});
    shortenTimeouts();
    for (int index = 0; const auto& [fault, result] : cases) {
        instrument().inject(fault);
        EXPECT_EQ(readInputA(), result) << index;
        // The fault applies to one reply, so this second read meets a sound instrument. It fails
        // if the first one left unread bytes behind.
        EXPECT_EQ(readInputA(), ResultCode::Ok) << index++;
    }
}

TEST_F(Downloads, EachScreenFormatGivesTheExactPixels)
{
    // Three models with different firmware, so that InsScreenFormat decides the format for each
    // instead of the test naming it.
    for (const auto& [model, firmware] : {std::pair("554", 1.0), {"557C", 6.5}, {"540-317", 7.04}}) {
        connectTo(model, firmware);
        const ByteArray pixels = readPixels(InsScreenFormat());
        EXPECT_TRUE(pixels == instrument().state().lastScreen.pixels) << model;
    }

    connectTo("311");
    // The 311 now refuses the compressed print. The program asks for the status byte and falls
    // back to a plain QP, whose picture shows pixels of value 1 as 2.
    instrument().change([](State& state) { state.printsCompressed = false; });
    const ByteArray printed = readPixels(InsScreenFormat());
    ByteArray expected = instrument().state().lastScreen.pixels;
    std::ranges::replace(expected, 1, 2);
    EXPECT_TRUE(printed == expected);
    EXPECT_THAT(takeCommands(), ElementsAre("QP 0,10,B", "ST", "QP"));
}

TEST_F(Downloads, ABadScreenBlockIsAskedForFourTimesMore)
{
    connectTo();
    // Blocks this large hold the whole screen, so the command lists below concern one block only.
    instrument().change([](State& state) { state.printBlockSize = 60000; });
    const ByteArray intact = InsPrintScreen(0, ScreenFormat::RunLength);
    takeCommands();

    instrument().inject(Fault::badCheckByte().on("0"));
    // A block is asked for with 0 and repeated with 1. The first copy and three repeats are bad,
    // and the fourth repeat is good, which is the last one allowed.
    instrument().inject(Fault::badCheckByte().on("1").times(3));
    EXPECT_TRUE(InsPrintScreen(0, ScreenFormat::RunLength) == intact);
    EXPECT_THAT(takeCommands(), ElementsAre("QP 0,12,B", "0", "1", "1", "1", "1"));

    instrument().inject(Fault::badCheckByte().on("0"));
    // Now the fourth repeat is bad too. The program gives up, sends 2 to end the transfer and
    // returns nothing, not even a partial picture.
    instrument().inject(Fault::badCheckByte().on("1").times(4));
    EXPECT_THAT(InsPrintScreen(0, ScreenFormat::RunLength), IsEmpty());
    EXPECT_EQ(ComGetError(), ResultCode::BadReply);
    EXPECT_THAT(takeCommands(), ElementsAre("QP 0,12,B", "0", "1", "1", "1", "1", "2"));
}

TEST_F(Downloads, NoScreenReplyCanHangOrFloodTheProgram)
{
    // A length of 0xFFFF is followed by 65535 zero data bytes and a check byte that is zero as
    // well, hence the + 1. Each block is well formed by itself, so the check byte cannot end this
    // flood.
    const std::string endlessBlock = "0\r#0\0\xFF\xFF"s + std::string(0xFFFF + 1, '\0') + '\r';
    // A missing size times out, while a negative size or one too large for an int is rejected at
    // once. The last two answer the request for a block and not the print command.
    const std::pair<Fault, ResultCode> cases[] = {
        {Fault::answer("0\r"), ResultCode::TimedOut},
        {Fault::answer("0\r-5,"), ResultCode::BadReply},
        {Fault::answer("0\r99999999999999,"), ResultCode::BadReply},
        {Fault::answer("0\r#0\x80\0\0\0\rx"s).on("0"), ResultCode::BadReply},
        {Fault::answer(endlessBlock).on("0").times(Fault::Always), ResultCode::BadReply},
    };
    connectTo();
    shortenTimeouts();
    for (int index = 0; const auto& [fault, result] : cases) {
        instrument().inject(fault);
        EXPECT_THAT(InsPrintScreen(0, ScreenFormat::RunLength), IsEmpty());
        EXPECT_EQ(ComGetError(), result) << index++;
    }
}

TEST_F(Downloads, AScreenBlockCutByTheEndOfTheProgramLeavesTheRestToTheSwitchBack)
{
    // In real time, since the pause for a sender that is still sending is what must not come.
    platform::Clock::setSpeed(1);
    connectTo();
    instrument().inject(Fault::stallAfter(20).on("0"));
    constexpr auto Left = 300ms;
    // Taken before the deadline is set, so the measured overrun can come out slightly too long but
    // not too short.
    const auto finishLine = platform::Clock::now() + Left;
    ComFinishWithin(static_cast<int>(Left.count()));
    EXPECT_THAT(InsPrintScreen(0, ScreenFormat::RunLength), IsEmpty());
    EXPECT_EQ(ComGetError(), ResultCode::BadReply);
    EXPECT_LT(platform::Clock::now() - finishLine, 200ms);
    // No 2 follows, unlike after too many bad blocks: at the end of the program there is no time
    // left to stop the sender.
    EXPECT_THAT(takeCommands(), ElementsAre("QP 0,12,B", "0"));
}

TEST_F(Downloads, ACablePulledDuringAScreenIsNoFormatError)
{
    connectTo();
    // The housekeeping tick, which offers to reconnect once the program is idle, runs meanwhile as in the program. By
    // itself it would start only a second after start-up, which on a busy machine may come during the transfer.
    MfMain->TmTips.startOnce({});
    instrument().inject(Fault::hangUpAfter(20).on("0"));
    {
        const CommandScope command;
        EXPECT_THAT(InsPrintScreen(0, ScreenFormat::RunLength), IsEmpty());
        // A screen cut short would otherwise count as a bad reply. The loss of the line must win,
        // since Lost is what leads to the offer to reconnect.
        EXPECT_EQ(ComGetError(), ResultCode::LineError);
    }
    EXPECT_TRUE(ComState.Lost);
    // With the scope closed the program is idle again and the link still marked as lost, to which
    // the tick would respond with its offer. The reset removes the cause first.
    InsResetState();
}

TEST_F(Downloads, EachFaultOfASetupHasItsResultAndTheNextCommandWorks)
{
    // A setup that is cut short ends in a time-out, whereas a waveform cut short is a bad reply.
    const std::pair<Fault, ResultCode> cases[] = {
        {Fault::badCheckByte(1), ResultCode::BadChecksum}, {Fault::overwrite(2, "#1"), ResultCode::BadReply},
        {Fault::overwrite(4, "!"), ResultCode::BadReply},  {Fault::noise("x"), ResultCode::BadReply},
        {Fault::cutAfter(30), ResultCode::TimedOut},
    };
    connectTo();
    shortenTimeouts();
    for (int index = 0; const auto& [fault, result] : cases) {
        instrument().inject(fault);
        EXPECT_THAT(InsReadSetup(), IsEmpty());
        EXPECT_EQ(ComGetError(), result) << index;
        // The good read must match the simulator's own encoding of its setup, so a stray byte left
        // by the fault before it would show.
        EXPECT_EQ(BaToStr(InsReadSetup()), simulator::encodeSetup(instrument().state().setup)) << index++;
    }
}

TEST_F(Downloads, EveryModelDeliversEachKindOfData)
{
    for (const simulator::Model& model : simulator::models()) {
        SCOPED_TRACE(model.name);
        connectTo(std::string(model.name));
        EXPECT_EQ(static_cast<int>(ConnectedType), model.type);
        // The highest input of the model, which is source 1 or 3, and then source 5, which is
        // beyond the inputs of every model.
        EXPECT_EQ(InsReadWaveform(model.inputs - 1, block.handle()).Result, ResultCode::Ok);
        EXPECT_EQ(InsReadWaveform(5, block.handle()).Result, ResultCode::Ok);
        const ByteArray pixels = readPixels(InsScreenFormat());
        EXPECT_TRUE(pixels == instrument().state().lastScreen.pixels);
        EXPECT_TRUE(InsSetupWellFormed(InsReadSetup()));
        EXPECT_THAT(InsQueryMeter(11, true), Not(IsEmpty()));
    }
}

}  // namespace
