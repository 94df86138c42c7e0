/*
 * Drives connecting, disconnecting and the port dialog against a simulated instrument and checks
 * both ends of the line. A test sets the simulator up with attach or connectTo, calls the link
 * functions or clicks through the dialog, then compares the rates the instrument heard, the
 * commands it received and the messages shown. Globals such as BaudTable, ComState and ModelCaps
 * carry settings and results from one call to the next, so a test that depends on one sets it
 * first. takeCommands and takeMessages empty their logs, and a comparison therefore covers what
 * came since the last take.
 */
#include "app/link/connection.h"

#include "app/link/baud_search.h"
#include "app/link/control.h"
#include "app/link/dialogs/connect_box.h"
#include "app/link/dialogs/port_dialog.h"
#include "app/link/ports.h"
#include "app/link/protocol.h"
#include "platform/clock.h"
#include "tests/support/link_test.h"
#include "texts/link.h"

#include <QTest>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Connection = LinkTest;

TEST_F(Connection, FindsASlowInstrumentSpeedsItUpAndPutsItBack)
{
    attach({.model = "311", .firmware = 2, .baud = 1200, .fast = true});
    shortenTimeouts();
    InsConnect(InstrumentPort, AutomaticRate, true);

    ASSERT_TRUE(InsIsConnected());
    // The first try at 57600 cannot be understood by an instrument set to 1200; the second rate
    // finds it, and the search stops there.
    EXPECT_THAT(instrument().ratesHeard(), ElementsAre(57600, 1200));
    EXPECT_THAT(takeCommands(), ElementsAre("", "", "ID", "IS", "PC  19200"));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LinkRateLowered));
    // The table holds the rate after the switch, not the 1200 at which the instrument was found.
    EXPECT_EQ(BaudTable[0], 19200);
    // Eleven screens belong to a 311 with firmware 2; at 1.08 the same model has three.
    EXPECT_EQ(ModelCaps.ScreenCount, 11);

    // The instrument must be left at the rate it was found with, so the end sends it back from
    // 19200 to 1200 before the port closes.
    InsDisconnect(true);
    EXPECT_THAT(takeCommands(), ElementsAre("PC  1200"));
    EXPECT_FALSE(InsIsConnected() || ComIsOpen());
}

/// The end skips the pause after a switch, which nothing but the port's closing may follow. A switch that the end finds
/// under way, as when it comes during a connection, is followed by the switch back, which the instrument takes only
/// once it has settled.
TEST_F(Connection, TheSwitchBackWaitsForTheInstrumentToSettleFromASwitchDuringTheEnd)
{
    attach({.model = "311", .firmware = 2, .baud = 1200, .fast = true});
    shortenTimeouts();
    InsConnect(InstrumentPort, AutomaticRate, true);
    ASSERT_TRUE(InsIsConnected());
    takeCommands();

    ComFinishWithin(3000);
    // The link runs at 19200 here. Going to 9600 after the deadline has been set leaves a fresh
    // switch that the instrument is still settling from when the end wants to go back to 1200.
    ASSERT_EQ(InsSwitchBaud(9600), ResultCode::Ok);
    EXPECT_EQ(InsDisconnect(true), ResultCode::Ok);
    EXPECT_THAT(takeCommands(), ElementsAre("PC  9600", "PC  1200"));
    EXPECT_THAT(instrument().unsettled(), IsEmpty());
    EXPECT_EQ(instrument().state().baud, 1200);
}

// The instrument listens at 57600, a rate this search does not try, so it stays silent throughout.
// The requested 19200 comes first and is met again at its place in the fixed order, which is why
// it is heard twice.
TEST_F(Connection, TriesEveryRateOnASilentPort)
{
    attach({.baud = 57600, .fast = true});
    shortenTimeouts();
    InsConnect(InstrumentPort, 19200, true);

    EXPECT_THAT(instrument().ratesHeard(), ElementsAre(19200, 1200, 19200, 38400, 9600, 4800, 2400));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LinkNoInstrument));
    EXPECT_FALSE(InsIsConnected() || ComIsOpen());
}

TEST_F(Connection, EachFailureHasItsOneMessageAndClosesThePort)
{
    // Runs one failing connection and requires exactly one message, so neither a second report of
    // the same failure nor a silent one passes. The port must be closed as well, since the next
    // case opens it again.
    const auto expectFailure = [this](int port, int rate, TextId message) {
        InsConnect(port, rate, true);
        EXPECT_THAT(takeMessages(), ElementsAre(message));
        EXPECT_FALSE(InsIsConnected() || ComIsOpen());
    };
    attach({.baud = 19200, .fast = true});
    shortenTimeouts();
    expectFailure(InstrumentPort + 1, 19200, Text::LinkPortUnavailable);

    // The search still finds the instrument at 1200, but the PC command that should raise it to
    // the requested 19200 is refused.
    instrument().change([](simulator::State& state) { state.baud = 1200; });
    instrument().inject(Fault::refuse(2).on("PC"));
    expectFailure(InstrumentPort, 19200, Text::LinkSwitchFailed);

    // Without a semicolon after the model the identification names no instrument. The requested
    // rate is the one already set, so no switch can fail first.
    instrument().change([](simulator::State& state) { state.identity = "BRASK 557C"; });
    expectFailure(InstrumentPort, 1200, Text::LinkNoInstrument);
}

TEST_F(Connection, CancelEndsTheSearchAtOnceAndSilently)
{
    attach({.baud = 57600, .fast = true});
    // The timer fires while InsConnect is still running and presses Esc in whatever dialog is on
    // top then.
    platform::Timer user([] { QTest::keyClick(DlgTop(), Qt::Key_Escape); });
    user.startOnce(std::chrono::seconds(3));
    const auto start = platform::Clock::now();
    InsConnect(InstrumentPort, 19200, true);

    // Staying under half of one short time-out shows that the wait in progress is broken off and
    // not just the rates after it. Each also accepts an empty list, so it does not matter whether
    // the first rate was heard before the key came.
    EXPECT_LT(platform::Clock::now() - start, platform::Milliseconds(ComState.ShortTimeout / 2));
    EXPECT_THAT(instrument().ratesHeard(), testing::Each(19200));
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Connection, OffersToReconnectWhenTheCableWasPulled)
{
    connectTo();
    BaudTable[0] = 19200;
    // The line drops in the middle of the answer to IS, so the loss is noticed by a command under
    // way and not by an idle link.
    instrument().inject(Fault::hangUpAfter(3).on("IS"));
    EXPECT_FALSE(InsCheckHold());
    EXPECT_FALSE(InsIsConnected());
    // What the command would still have done finds no instrument, which the offer below explains.
    EXPECT_EQ(InsAutoset(), ResultCode::NotConnected);
    InsReportError();
    EXPECT_THAT(takeMessages(), IsEmpty());

    instrument().plugIn();
    answerNext(Answer::Yes);
    // The offer comes from the running program and not from a call made here, hence the wait. It
    // also waits for ConnectRunning to clear, because the command below needs a connection that is
    // complete.
    ASSERT_TRUE(waitUntil([] { return InsIsConnected() && !ComState.ConnectRunning; }));
    EXPECT_THAT(takeMessages(), ElementsAre(Text::LinkAskReconnect));
    EXPECT_EQ(InsAutoset(), ResultCode::Ok);
}

TEST_F(Connection, SettingsAreMendedOnReadingAndWrittenBack)
{
    // A port number of 200 and a rate of 0 are valid and come back unchanged. A short time-out of
    // 0 is replaced by 65535, and the missing long one gets 20000.
    InsReadIni(IniFile::parse("[Instrument]\nConnected=1\nComPort=COM200\nBaudRate=0\nShortTimeout=0\n"));
    ComStartup();
    EXPECT_TRUE(ReconnectAtStart);

    IniFile written;
    InsWriteIni(written);
    EXPECT_EQ(written.value("Instrument", "ComPort"), "COM200");
    EXPECT_EQ(written.value("Instrument", "BaudRate"), "0");
    EXPECT_EQ(written.value("Instrument", "ShortTimeout"), "65535");
    EXPECT_EQ(written.value("Instrument", "LongTimeout"), "20000");

    // A number above the range, no number and no COM at all each fall back to port 1.
    for (const std::string port : {"COM256", "COM", "x"}) {
        InsReadIni(IniFile::parse("[Instrument]\nComPort=" + port));
        ComStartup();
        EXPECT_EQ(ComState.PortNumber, 1) << port;
    }
}

TEST_F(Connection, TheDialogNoticesANewPortConnectsAndDisconnects)
{
    onNextDialog<FmCom>([this](FmCom& dialog) {
        // Attached only once the dialog is open, so COM99 can get into the list only if the dialog
        // looks for ports again while it is shown.
        attach({.baud = 9600, .fast = true});
        ASSERT_TRUE(waitUntil([&] { return dialog.cboComm->findText("COM99") >= 0; }));
        dialog.cboComm->setCurrentText("COM99");
        dialog.BtAdv->click();
        EXPECT_TRUE(dialog.FrBaud->isVisible());
        dialog.OpBaud->button(9600)->click();
        dialog.BtCon->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    InsOpenComDlg();
    ASSERT_TRUE(InsIsConnected());
    EXPECT_EQ(ComState.PortNumber, InstrumentPort);

    // Pretends that the instrument was found at 1200. Disconnecting must then send it to that rate
    // and still leave the chosen 9600 in the table.
    ComState.RateFound = 1200;
    onNextDialog<FmCom>([](FmCom& dialog) {
        EXPECT_EQ(dialog.cboComm->currentText(), "COM99");
        EXPECT_FALSE(dialog.BtCon->isEnabled());
        dialog.BtDisc->click();
        dialog.close();
    });
    InsOpenComDlg();
    EXPECT_FALSE(InsIsConnected());
    EXPECT_EQ(instrument().state().baud, 1200);
    EXPECT_EQ(BaudTable[0], 9600);
}

TEST_F(Connection, OnlyTheCloseButtonKeepsAChangedRate)
{
    attach({.baud = 9600, .fast = true});
    BaudTable[0] = 19200;
    // Picks 4800 in a new dialog and leaves it in the given way. Esc and the close box discard the
    // choice, so both of those runs start from 19200; the Close button stores it without
    // connecting.
    const auto changeRateAndLeave = [this](const std::function<void(FmCom&)>& leave) {
        onNextDialog<FmCom>([&](FmCom& dialog) {
            dialog.BtAdv->click();
            dialog.OpBaud->button(4800)->click();
            leave(dialog);
        });
        InsOpenComDlg();
    };
    changeRateAndLeave([](FmCom& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(BaudTable[0], 19200) << "Esc";
    changeRateAndLeave([](FmCom& dialog) { dialog.close(); });
    EXPECT_EQ(BaudTable[0], 19200) << "close box";
    changeRateAndLeave([](FmCom& dialog) { dialog.BtClose->click(); });
    EXPECT_EQ(BaudTable[0], 4800) << "Close";
    EXPECT_FALSE(InsIsConnected());
}

TEST_F(Connection, ACableHasItsOwnNameWithThePortOnlyWhenThereAreSeveral)
{
    const std::vector one = {33};
    const std::vector two = {33, 34};
    // The second argument lists the ports that belong to cables. One cable is shown by name alone;
    // two need the port added to tell them apart, and FtdiComPort has to understand both forms. A
    // name with no cable behind it gives port 0.
    EXPECT_THAT(FtdiListPorts({1, 33}, one), ElementsAre("COM1", "BRASK 540-xxx"));
    EXPECT_THAT(FtdiListPorts(two, two), ElementsAre("BRASK 540-xxx (COM33)", "BRASK 540-xxx (COM34)"));

    EXPECT_EQ(FtdiComPort("COM200", one), 200);
    EXPECT_EQ(FtdiComPort("BRASK 540-xxx (COM33)", two), 33);
    EXPECT_EQ(FtdiComPort("BRASK 540-xxx", one), 33);
    EXPECT_EQ(FtdiComPort("BRASK 540-xxx", {}), 0);
}

}  // namespace
