/*
 * Sends command texts to `DdeExecute` as another program would, and checks the status code it
 * leaves in `DdeStatusText`. Refusals are the main subject: commands are tried during a transfer,
 * under questions and dialogs, and from within another command. The handlers given to
 * `onNextDialog` run while the dialog is open, so they must be set before the call that opens it.
 */
#include "app/shell/dde.h"

#include "app/link/dialogs/port_dialog.h"
#include "app/link/operations/series.h"
#include "app/remote/front_panel.h"
#include "app/services/message_form.h"
#include "app/services/project.h"
#include "app/services/status.h"
#include "app/shell/dde_arguments.h"
#include "app/shell/main_frame.h"
#include "app/shell/menu_bar.h"
#include "app/windows/window_table.h"
#include "tests/support/link_test.h"
#include "texts/frame.h"

#include <QTimer>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Dde = LinkTest;

TEST(DdeArguments, NameTracesAndReadings)
{
    // A is 0 and B is 1, sorted whatever the order of the text. An unknown name is passed over in
    // "x,B", but a list of three names yields nothing, nor does lower case.
    EXPECT_THAT(DdeParseTraces("B , A"), ElementsAre(0, 1));
    EXPECT_THAT(DdeParseTraces("x,B"), ElementsAre(1));
    for (const char* none : {"", "a", "AB", "x,A,B"})
        EXPECT_THAT(DdeParseTraces(none), IsEmpty()) << none;

    const auto both = DdeParseReadings("2, x,1");
    ASSERT_TRUE(both);
    // 1 becomes 11 and 2 becomes 21. An unknown item becomes 0 and keeps its place, so later
    // readings do not move up.
    EXPECT_THAT(both->Codes, ElementsAre(21, 0, 11));
    EXPECT_TRUE(both->ToClipboard);
    EXPECT_FALSE(DdeParseReadings("1,NoClip").value().ToClipboard);
    // NoClip counts only after a reading, and 32 commas make 33 items, which is too many.
    for (const std::string& none : {std::string(), std::string("NoClip,1"), std::string(32, ',') + '1'})
        EXPECT_FALSE(DdeParseReadings(none)) << none;
}

TEST_F(Dde, ErrorShowsTheMessageOfItsCode)
{
    for (const char* command : {"Error 9", "Error9"}) {
        DdeExecute(command);
        EXPECT_EQ(DdeStatusText(), " 0");
        EXPECT_THAT(takeMessages(), ElementsAre(TextId{12640}));
    }
    DdeExecute("Error");
    EXPECT_EQ(DdeStatusText(), " 0");
    EXPECT_THAT(takeMessages(), ElementsAre(TextId{12510}));  // the empty text is worth 0, "other error 0"
    // A text that is no number, one past the 16-bit range, an unknown word and a wrong case are
    // all refused with 25 and show no message.
    for (const char* command : {"Error nine", "Errors", "Error 32768", "error 9"}) {
        DdeExecute(command);
        EXPECT_EQ(DdeStatusText(), " 25") << command;
    }
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(Dde, NothingRunsInTheMiddleOfOtherWork)
{
    // As a minimised server the program accepts Exit, as the last line shows, so the refusals
    // before it come from the work in progress.
    StartMode = RunMode::Server;
    MfMain->showMinimized();
    {
        const CommandScope transfer;
        EXPECT_FALSE(DdeExecute("Exit"));
        EXPECT_EQ(DdeStatusText(), " 6");

        // From here on messages open as real forms, so that a handler can run a command beneath
        // them.
        treatMessagesAsDialogs();
        onNextDialog<FmMsg>([](FmMsg& /*form*/) { EXPECT_FALSE(DdeExecute("Exit")); });
        MsgOutOfMemory();
    }

    // A question asked on its own, as the offer to reconnect is, waits for the desktop: nothing may start under it.
    onNextDialog<FmMsg>([](FmMsg& /*form*/) {
        for (const char* command : {"Connect", "Reading 1", "Error 9", "Exit"}) {
            EXPECT_FALSE(DdeExecute(command));
            EXPECT_EQ(DdeStatusText(), " 6") << command;
        }
    });
    // The program counts as ready before the question, so the open question alone must cause the
    // code 6.
    EXPECT_TRUE(StatIsReady());
    MsgAskYesNo(Text::AskCloseServer);

    // The connection dialog connects and disconnects by itself; a command run under it would open a second one.
    onNextDialog<FmCom>([](FmCom& /*connection*/) {
        for (const char* command : {"Connect", "Screen", "Error 9", "Exit"}) {
            EXPECT_FALSE(DdeExecute(command));
            EXPECT_EQ(DdeStatusText(), " 6") << command;
        }
    });
    MnRunCommand(MnInstrConnect);
    EXPECT_THAT(takeMessages(), IsEmpty());

    // The command's own message is open here. The nested Exit is refused with 6, yet the outer
    // command must still finish with its own code, 0.
    onNextDialog<FmMsg>([](FmMsg& /*form*/) {
        EXPECT_FALSE(DdeExecute("Exit"));
        EXPECT_EQ(DdeStatusText(), " 6");
        EXPECT_TRUE(DdeCommandActive);
    });
    DdeExecute("Error 9");
    EXPECT_EQ(DdeStatusText(), " 0");
    EXPECT_TRUE(DdeExecute("Exit"));
}

TEST_F(Dde, RunsUnderTheDialogOfAUsersCommandAndLeavesThatCommandAsItWas)
{
    connectTo();
    onNextDialog<Dialog>([](Dialog& selection) {
        // A value that belongs to the user's open command. The remote command runs in between and
        // has to put it back, along with the busy state and the dialog on top.
        MultTrSettings.AcqTimes = 7;
        DdeExecute("Screen");
        EXPECT_EQ(DdeStatusText(), " 0");
        EXPECT_EQ(WinCount(WindowKind::Screen), 1);

        EXPECT_FALSE(StatIsReady());
        EXPECT_EQ(DlgTop(), &selection);
        EXPECT_EQ(MultTrSettings.AcqTimes, 7);
    });
    MnRunCommand(MnInstrDispWv);
    EXPECT_TRUE(PrjIsIdle());
}

TEST_F(Dde, StaysOutWhileAFrontPanelTalksToTheInstrument)
{
    connectTo();
    StartMode = RunMode::Server;
    MfMain->showMinimized();
    onNextDialog<FrontPanel>([](FrontPanel& panel) {
        // Queued before the click, because the click returns only when the instrument has
        // answered. The Exit then arrives while the panel is waiting for that answer.
        QTimer::singleShot(0, &panel, [] { EXPECT_FALSE(DdeExecute("Exit")); });
        panel.UpdateScreen->click();
        EXPECT_EQ(DdeStatusText(), " 6");
    });
    MnRunCommand(MnInstrControl);
}

TEST_F(Dde, ACancelledConnectionEndsTheCommand)
{
    // The handler makes no connection, so Screen has no instrument to read from and ends with 27.
    onNextDialog<Dialog>([](Dialog& /*connection*/) {});
    DdeExecute("Screen");
    EXPECT_EQ(DdeStatusText(), " 27");
}

}  // namespace
