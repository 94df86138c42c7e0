// The system asks the program to end, as at shut-down, logout, Ctrl+C or when its terminal closes: it ends in order,
// asking nothing, within two seconds, wherever it was.

#include "tests/system/system_test.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <csignal>

#include <sys/types.h>

namespace {

struct Request {
    const char* name;
    int signal;
};

constexpr Request Requests[] = {{"Term", SIGTERM}, {"Interrupt", SIGINT}, {"HangUp", SIGHUP}};

constexpr auto Title = "^Mervalind";
/// The instrument's rate when switched on, at which the program finds it.
constexpr int RateFound = 1200;
/// The program has two seconds from the signal. It ends itself at once then, with the status of a process that the
/// signal ended, so its status 0 alone shows an end in order within the time. The test measures the time as well, but
/// only against a bound that a missing alarm would cross and a busy machine would not: from just before it sends the
/// signal to when it has heard of the end, the time adds the delivery of the signal and of the child's end.
constexpr qint64 GraceMs = 2000;
constexpr qint64 HearingAllowanceMs = 1500;

class Termination : public SystemTest, public testing::WithParamInterface<Request> {
protected:
    /// At line speed, so that a transfer takes as long as on a real cable.
    Termination() : SystemTest("enu", {.fast = false}) {}

    /// Settings in which the frame is not maximised, and whatever else is given.
    void rememberPlace(const std::string& more) const
    {
        WriteFile(program.settingsFile(),
                  "[Mervalind]\nWinState=0\nWinLeft=1500\nWinTop=1500\nWinWidth=13500\nWinHeight=9000\n" + more);
    }

    void startConnected()
    {
        rememberPlace("[Instrument]\nConnected=1\nComPort=COM99\n");
        start();
        ASSERT_NE(instrument.state().baud, RateFound);
        moveFrame();
    }

    /// A change of this run that only the settings file can carry to the next.
    void moveFrame()
    {
        const QString frame = desktop.waitForWindow(Title + QString("$"));
        desktop.run("xdotool", {"windowmove", "--sync", frame, "230", "160"});
        moved = desktop.geometry(frame);
        ASSERT_NE(moved.topLeft(), QPoint(100, 100));
    }

    /// Sends the signal and waits for the end. Where the program was connected, it has switched the instrument back.
    void requestEnd(bool wasConnected = true)
    {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(::kill(static_cast<pid_t>(process->processId()), GetParam().signal), 0);
        EXPECT_EQ(process->waitForExit(), 0);
        EXPECT_LT(clock.elapsed(), GraceMs + HearingAllowanceMs);
        if (wasConnected) {
            EXPECT_EQ(instrument.state().baud, RateFound);
        }
    }

    /// The next program, once started, finds the frame where this run left it, and the instrument answers it.
    void expectNextStartServed()
    {
        EXPECT_EQ(desktop.geometry(desktop.waitForFocus(Title + QString("$"))), moved);
        EXPECT_NE(instrument.state().baud, RateFound);
    }

    /// The rows that Edit > Copy Data puts on the clipboard for the active window.
    QStringList copiedData()
    {
        desktop.press({"alt+e", "y"});
        EXPECT_TRUE(Eventually([&] { return desktop.clipboard().has_value(); }));
        return QString(desktop.clipboard().value_or("")).split('\n', Qt::SkipEmptyParts);
    }

    QRect moved;
};

TEST_P(Termination, WhileIdleWithAnUnsavedWindow)
{
    startConnected();
    desktop.press({"ctrl+w"});
    desktop.waitForFocus("Select Waveforms");
    desktop.press({"Return"});
    ASSERT_TRUE(Eventually([&] { return program.execute("Connect") == " 0"; }));
    desktop.waitForFocus(Title);
    ASSERT_TRUE(copiedData().join('\n').contains("Input A")) << "A waveform window is open.";

    requestEnd();
    start();
    expectNextStartServed();
}

TEST_P(Termination, InTheMiddleOfAWaveformTransfer)
{
    startConnected();
    desktop.press({"ctrl+w"});
    desktop.waitForFocus("Select Waveforms");
    desktop.press({"Return"});
    // At the rate that the program chooses a waveform takes more than half a second, and the test looks far more often.
    ASSERT_TRUE(Eventually([&] { return instrument.commands().back().starts_with("QW "); }));

    requestEnd();
    start();
    expectNextStartServed();
}

TEST_P(Termination, DuringAMeterRecording)
{
    // Each sample has a value of its own.
    std::deque<std::string> script;
    for (int value = 101; value < 200; ++value)
        script.push_back(std::to_string(value) + ".0E+0");
    instrument.change([&](simulator::State& state) {
        state.readings[simulator::Mode::Scope] = {{.function = 2, .exponent = -1, .script = script}};
    });
    startConnected();
    desktop.press({"ctrl+l"});
    desktop.waitForFocus("Record Readings");
    desktop.press({"Return"});
    const auto queries = [&] { return std::ranges::count(instrument.commands(), "QM 11"); };
    ASSERT_TRUE(Eventually([&] { return queries() >= 4; }));

    const auto askedBefore = queries();
    requestEnd();
    const auto asked = queries();
    process = program.start();
    desktop.waitForFocus("^Mervalind$");
    // The question whether to recover the recording comes before the end of start-up.
    ASSERT_TRUE(Eventually([&] {
        desktop.press({"alt+y"});
        return program.item("DDEStatus") == " 0";
    }));
    expectNextStartServed();

    // The first two values prepare the recording; every sample after them is in it, in order and without a gap. Each
    // answer that had come before the signal has been taken; the one on its way then may be cut short.
    QStringList samples = copiedData().filter(QRegularExpression(R"(^[-+.\dE]+\t)"));
    std::vector<double> values;
    for (const QString& row : samples)
        values.push_back(row.section('\t', 1, 1).toDouble());
    const auto taken = std::ssize(values);
    EXPECT_GE(taken, askedBefore - 3);
    EXPECT_LE(taken, asked - 2);
    std::vector<double> expected;
    for (int query = 3; query < 3 + taken; ++query)
        expected.push_back(100 + query);
    EXPECT_EQ(values, expected);
}

TEST_P(Termination, DuringTheGreetingLeavesTheSettingsAsRead)
{
    rememberPlace("[Instrument]\nConnected=1\nComPort=COM99\n");
    const std::string before = FileContents(program.settingsFile());
    process = program.start();
    desktop.waitForWindow(Title);

    requestEnd(false);
    EXPECT_EQ(FileContents(program.settingsFile()), before);
    start();
    EXPECT_NE(instrument.state().baud, RateFound) << "It connects by itself, as the settings say.";
}

TEST_P(Termination, WithTheConnectionDialogOpen)
{
    rememberPlace("[Instrument]\nComPort=COM99\n");
    process = program.start();
    desktop.waitForFocus(Title);
    desktop.press({"alt+F4"});  // the greeting
    desktop.waitForFocus("Instrument Connect");
    moveFrame();

    requestEnd(false);
    process = program.start();
    desktop.waitForFocus(Title);
    desktop.press({"alt+F4"});
    desktop.waitForFocus("Instrument Connect");
    desktop.press({"Return"});
    program.waitUntilReady();
    expectNextStartServed();
}

TEST_P(Termination, WhenTheInstrumentFallsSilent)
{
    startConnected();
    // Each time-out of the link is longer than the whole end may take.
    instrument.inject(simulator::Fault::stallAfter(100).on("QW "));
    instrument.inject(simulator::Fault::silence().on("PC").times(simulator::Fault::Always));
    desktop.press({"ctrl+w"});
    desktop.waitForFocus("Select Waveforms");
    desktop.press({"Return"});
    ASSERT_TRUE(Eventually([&] { return instrument.commands().back().starts_with("QW "); }));

    requestEnd(false);
    EXPECT_FALSE(instrument.portOpen());
    instrument.clearFaults();
    start();
    expectNextStartServed();
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, testing::ValuesIn(Requests),
                         [](const auto& request) { return std::string(request.param.name); });

}  // namespace
