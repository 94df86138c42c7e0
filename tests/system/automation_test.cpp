/*
 * Drives the running program from outside, through calls on the session bus and key presses on the
 * desktop, while a simulated instrument answers it. The tests send commands with Execute and judge
 * them by the item DDEStatus, the clipboard, the windows on the desktop and the state of the
 * instrument. Commands that a message may hold up are started without waiting, so that the test
 * can poll and press keys meanwhile.
 */
#include "tests/system/system_test.h"

#include <QImage>
#include <QRegularExpression>

namespace {

using simulator::Fault;

class Automation : public SystemTest {
protected:
    Automation() { rememberConnection("ShortTimeout=1500\nMediumTimeout=1500\nLongTimeout=1500\n"); }

    /// Runs a command during which messages come up, and acknowledges them.
    QString executeThroughMessages(const QString& command)
    {
        const auto client = program.startCall("Execute", {command});
        EXPECT_TRUE(Eventually([&] {
            // An open box keeps the command from returning, so keys are pressed while one is up,
            // until the call ends.
            if (!desktop.windows("^Mervalind$").isEmpty())
                desktop.press({"alt+n", "Escape"});
            return !client->running();
        }));
        return program.item("DDEStatus").value_or("ended");
    }

    /// The status of a command that must be answered at once; "no answer" when it is not.
    QString executePromptly(const QString& command)
    {
        const auto client = program.startCall("Execute", {command});
        // The limit tells a command stuck behind a box from one that is refused at once.
        if (!Eventually([&] { return !client->running(); }, std::chrono::seconds(10)))
            return "no answer";
        return program.item("DDEStatus").value_or("ended");
    }
};

TEST_F(Automation, SignalsTheStartAndEveryChangeOfStatus)
{
    // Both monitors must be listening before the program starts, or its first signals would be
    // missed; the texts waited for show that they are.
    const auto monitor = desktop.start("gdbus", {"monitor", "--session", "--dest", "org.mervalind.kw47win"});
    ASSERT_TRUE(Eventually([&] { return monitor->output().contains("does not have an owner"); }));
    const auto raw = desktop.start("dbus-monitor", {"type=signal,path=/Mervalind"});
    ASSERT_TRUE(Eventually([&] { return raw->output().contains("NameLost"); }));

    start({"-s"});
    // The (?s) lets the dot cross line ends: status 26 has to come first, and 0 some lines later.
    EXPECT_TRUE(Eventually([&] { return raw->output().contains(QRegularExpression("(?s)\" 26\".*\" 0\"")); }));
    EXPECT_THAT(instrument.commands(), testing::IsEmpty());

    // Commands are case-sensitive: "exit" is refused with 25, whereas "Exit" ends a server.
    EXPECT_EQ(program.execute("exit"), " 25");
    EXPECT_TRUE(Eventually([&] { return monitor->output().contains("'DDEStatus': <' 25'>"); }));
    EXPECT_TRUE(program.call("Close"));
    EXPECT_EQ(program.item("DDEStatus"), " 0");
    EXPECT_FALSE(program.call("Unknown"));
    EXPECT_EQ(program.item("Unknown"), std::nullopt);
}

TEST_F(Automation, DeliversReadingsScreensAndWaveformsAndExits)
{
    start({"-s"});
    for (const char* command : {"Waveform", "Waveform C", "Reading NoClip", " Connect", "Error x", "Error 70000"})
        EXPECT_EQ(program.execute(command), " 25") << command;

    EXPECT_EQ(program.execute("Reading 1,NoClip"), " 0");
    EXPECT_TRUE(program.item("DDEReading").value_or("").contains('\t'));
    // With NoClip the reading is found in DDEReading alone, and the clipboard still has no owner.
    EXPECT_EQ(desktop.clipboard("TARGETS"), std::nullopt);
    EXPECT_EQ(program.execute("Reading 2,1"), " 0");
    EXPECT_EQ(desktop.clipboard(), program.item("DDEReading").value_or("").toUtf8());

    EXPECT_EQ(program.execute("Screen"), " 0");
    EXPECT_GE(QImage::fromData(desktop.clipboard("image/png").value_or("")).width(), 240);

    EXPECT_EQ(program.execute("Waveform A"), " 0");
    const auto columnsOfOne = desktop.clipboard().value_or("").split('\n').first().count('\t');
    EXPECT_EQ(program.execute("Waveform A,B"), " 0");
    EXPECT_GT(desktop.clipboard().value_or("").split('\n').first().count('\t'), columnsOfOne);

    // With the file gone, the value read below must have been written during the exit.
    std::filesystem::remove(program.settingsFile());
    EXPECT_TRUE(program.call("Execute", {"Exit"}));
    EXPECT_EQ(settings().value("Instrument", "Connected"), "1");
    EXPECT_EQ(process->waitForExit(), 0);
    EXPECT_EQ(instrument.state().baud, 1200);
}

TEST_F(Automation, AFailedScreenIsReportedAndLeavesTheClipboard)
{
    start({"-s"});
    ASSERT_EQ(program.execute("Screen"), " 0");
    // Puts a reading in place of the picture, so that the clipboard would differ if the failed
    // screen touched it.
    ASSERT_EQ(program.execute("Reading 1"), " 0");
    const auto before = desktop.clipboard();

    instrument.inject(Fault::silence().on("QP"));
    EXPECT_EQ(executeThroughMessages("Screen"), " 10");
    EXPECT_EQ(desktop.clipboard(), before);
}

TEST_F(Automation, AServerWhoseLineHungUpAnswersEveryCommandAndRecovers)
{
    start({"-s"});
    ASSERT_EQ(program.execute("Reading 1,NoClip"), " 0");

    // The question about reconnecting waits for someone at the desktop; until then nothing else may start.
    instrument.inject(Fault::hangUpAfter(20).on("0"));
    EXPECT_EQ(executePromptly("Screen"), "-1");
    desktop.waitForFocus("^Mervalind$");
    // Status 6 is the refusal while the question is open; none of these commands may add a second
    // box or a connection window.
    for (const char* command : {"Connect", "Reading 1", "Exit"})
        EXPECT_EQ(executePromptly(command), " 6") << command;
    EXPECT_EQ(desktop.windows("^Mervalind$").size(), 1);
    EXPECT_TRUE(desktop.windows("^Connect").isEmpty());

    // The line is back before No is pressed, so that the Connect sent next can succeed.
    instrument.plugIn();
    desktop.press({"alt+n"});
    EXPECT_TRUE(Eventually([&] { return desktop.windows("^Mervalind$").isEmpty(); }));
    EXPECT_EQ(executePromptly("Connect"), " 0");
    EXPECT_EQ(executePromptly("Reading 1,NoClip"), " 0");
    EXPECT_EQ(executePromptly("Screen"), " 0");

    // A command sent right after the failure either runs before the question or meets it, never both at once.
    instrument.inject(Fault::hangUpAfter(20).on("0"));
    EXPECT_EQ(executePromptly("Screen"), "-1");
    instrument.plugIn();
    const auto client = program.startCall("Execute", {"Connect"});
    EXPECT_TRUE(Eventually(
        [&] {
            const bool both = !desktop.windows("^Mervalind$").isEmpty() && !desktop.windows("^Connecting$").isEmpty();
            EXPECT_FALSE(both);
            // Stops as soon as both are seen, since the expectation above has then failed already.
            return both || !client->running();
        },
        std::chrono::seconds(10)));
    // Status 6 means that the command met the question, which is declined here before connecting
    // again. Otherwise it ran first and must have ended with 0.
    if (program.item("DDEStatus") == " 6") {
        desktop.waitForFocus("^Mervalind$");
        desktop.press({"alt+n"});
        EXPECT_TRUE(Eventually([&] { return desktop.windows("^Mervalind$").isEmpty(); }));
        EXPECT_EQ(executePromptly("Connect"), " 0");
    }
    EXPECT_EQ(program.item("DDEStatus"), " 0");
    EXPECT_EQ(executePromptly("Reading 1,NoClip"), " 0");
    EXPECT_TRUE(desktop.windows("^Mervalind$").isEmpty());

    EXPECT_TRUE(program.call("Execute", {"Exit"}));
    EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(Automation, OnlyAServerExitsAndAnOpenDialogIsNoObstacle)
{
    // Started without -s, it is no server: Exit gets 28, but a reading is delivered with the About
    // dialog open.
    start();
    desktop.waitForFocus("^Mervalind$");
    desktop.press({"alt+h", "a"});
    desktop.waitForFocus("^About");
    EXPECT_EQ(program.execute("Exit"), " 28");
    EXPECT_EQ(program.execute("Reading 1,NoClip"), " 0");
    EXPECT_TRUE(process->running());
}

}  // namespace
