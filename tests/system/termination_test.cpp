// The system asks the program to end, as at shut-down, logout, Ctrl+C or when its terminal closes: it ends in order,
// asking nothing, within two seconds, wherever it was.

#include "tests/session_manager.h"
#include "tests/system/system_test.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/types.h>

namespace {

using namespace std::chrono_literals;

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

/// Where the line is busy, the settings go first: they do not wait for the instrument.
constexpr auto SettingsFirstWithin = 500ms;

/// What the program is doing when the signals come.
enum class Doing { Idle, Recording, ScreenTransfer, ScreenSeries, WaveformTransfer, FallingSilent, SilentAtTheEnd };

/// The program, ended by signals that the test sends.
class Ending : public SystemTest {
protected:
    /// At line speed, so that a transfer takes as long as on a real cable.
    Ending() : SystemTest("enu", {.fast = false}) {}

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
    void moveFrame() { moved = desktop.moveWindow(desktop.waitForWindow(Title + QString("$")), {230, 160}); }

    /// Reads a waveform into a window of its own, which nothing saves, and waits until the transfer has ended.
    void openUnsavedWaveform()
    {
        desktop.press({"ctrl+w"});
        desktop.waitForFocus("Select Waveforms");
        desktop.press({"Return"});
        ASSERT_TRUE(Eventually([&] { return program.execute("Connect") == " 0"; }));
        desktop.waitForFocus(Title);
    }

    /// Starts a waveform transfer in which the instrument stops answering, also to the switch back. Each time-out of
    /// the link is longer than the whole end may take.
    void fallSilentDuringAWaveform()
    {
        instrument.inject(simulator::Fault::stallAfter(100).on("QW "));
        instrument.inject(simulator::Fault::silence().on("PC").times(simulator::Fault::Always));
        desktop.press({"ctrl+w"});
        desktop.waitForFocus("Select Waveforms");
        desktop.press({"Return"});
        ASSERT_TRUE(Eventually([&] { return instrument.commands().back().starts_with("QW "); }));
    }

    /// Waits for the end of the program that the test signalled, and keeps what it said: a later start takes its
    /// place, and a failure after that would show nothing of this end.
    std::optional<int> waitForEnd()
    {
        const std::optional<int> status = process->waitForExit();
        ended += process->readAllStandardError().toStdString();
        return status;
    }

    void TearDown() override
    {
        if (HasFailure() && !ended.empty())
            std::cerr << "The program that was ended wrote:\n" << ended;
        SystemTest::TearDown();
    }

    /// Where the instrument was switched back, the end says nothing of it.
    void expectNoWordOfTheSwitchBack() const
    {
        EXPECT_THAT(ended, testing::Not(testing::HasSubstr("could not be switched back"))) << ended;
    }

    /// The program's account of its end, and what the instrument heard from a few seconds before the signal on, each
    /// command after the milliseconds since the signal: together they tell which step came too late.
    std::string heardAround(std::chrono::steady_clock::time_point signalled)
    {
        ended += process->readAllStandardError().toStdString();
        const std::vector<std::string> commands = instrument.commands();
        const std::vector<std::chrono::steady_clock::time_point> times = instrument.heardAt();
        std::string heard = "\nThe program wrote:\n" + ended + "The instrument heard, in ms since the signal:";
        for (std::size_t index = 0; index < std::min(commands.size(), times.size()); ++index) {
            const auto since = std::chrono::floor<std::chrono::milliseconds>(times[index] - signalled);
            if (since > -3s)
                heard += "\n  " + std::to_string(since.count()) + ": \"" + commands[index].substr(0, 20) + '"';
        }
        return heard;
    }

    /// The time from `signalled` to the settings file's last change.
    std::chrono::milliseconds settingsWrittenAfter(std::chrono::system_clock::time_point signalled) const
    {
        const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(program.settingsFile()));
        return std::chrono::duration_cast<std::chrono::milliseconds>(written - signalled);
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

    /// Begins what the row does, and returns once it runs.
    void begin(Doing doing)
    {
        switch (doing) {
        case Doing::Idle:
            startConnected();
            ASSERT_NO_FATAL_FAILURE(openUnsavedWaveform());
            break;
        case Doing::Recording:
            instrument.change([](simulator::State& state) {
                state.readings[simulator::Mode::Scope] = {{.function = 2, .exponent = -1}};
            });
            startConnected();
            desktop.press({"ctrl+l"});
            desktop.waitForFocus("Record Readings");
            desktop.press({"Return"});
            break;
        case Doing::ScreenSeries:
            rememberPlace("[Instrument]\nConnected=1\nComPort=COM99\n"
                          "[Transfer]\nScreenAcqMode=Continuous\nScreenAcqInterval=0\n");
            start();
            moveFrame();
            desktop.press({"alt+i", "t"});
            desktop.waitForFocus("^Multiple Transfers");
            readScreens(2);
            break;
        case Doing::ScreenTransfer:
            startConnected();
            readScreens(1);
            break;
        case Doing::WaveformTransfer:
            startConnected();
            desktop.press({"ctrl+w"});
            desktop.waitForFocus("Select Waveforms");
            desktop.press({"Return"});
            // At this rate a waveform takes more than half a second, and the test looks far more often.
            ASSERT_TRUE(Eventually([&] { return instrument.commands().back().starts_with("QW "); }));
            break;
        case Doing::FallingSilent:
            startConnected();
            ASSERT_NO_FATAL_FAILURE(fallSilentDuringAWaveform());
            break;
        case Doing::SilentAtTheEnd:
            // Idle, but the switch back waits for its time-outs, and so the end lasts well over a second.
            startConnected();
            instrument.inject(simulator::Fault::silence().on("PC").times(simulator::Fault::Always));
            break;
        }
    }

    /// Returns once the `count`th screen is asked for: at this rate a screen takes seconds, and the test looks far more
    /// often. One screen comes from its menu, more from the dialog of multiple transfers, which is open: its series
    /// reads the screen shown.
    void readScreens(int count)
    {
        if (count == 1) {
            desktop.press({"ctrl+i"});
            desktop.waitForFocus("Select Screens");
        }
        desktop.press({"Return"});
        ASSERT_TRUE(Eventually([&] {
            const auto commands = instrument.commands();
            return std::ranges::count_if(commands,
                                         [](const std::string& command) { return command.starts_with("QP"); }) >= count;
        })) << testing::PrintToString(instrument.commands());
    }

    QRect moved;
    /// What the program that was ended wrote on standard error.
    std::string ended;
};

class Termination : public Ending, public testing::WithParamInterface<Request> {
protected:
    /// Sends the signal and waits for the end. Where the program was connected, it has switched the instrument back.
    void requestEnd(bool wasConnected = true, bool lineBusy = false)
    {
        QElapsedTimer clock;
        clock.start();
        const auto signalled = std::chrono::system_clock::now();
        const auto sent = std::chrono::steady_clock::now();
        send(GetParam().signal);
        EXPECT_EQ(waitForEnd(), 0) << heardAround(sent);
        EXPECT_LT(clock.elapsed(), GraceMs + HearingAllowanceMs);
        if (wasConnected) {
            EXPECT_EQ(instrument.state().baud, RateFound) << heardAround(sent);
            expectNoWordOfTheSwitchBack();
        }
        if (lineBusy) {
            const auto written = settingsWrittenAfter(signalled);
            EXPECT_TRUE(written >= 0ms && written < SettingsFirstWithin) << written.count() << " ms";
        }
    }
};

TEST_P(Termination, WhileIdleWithAnUnsavedWindow)
{
    startConnected();
    ASSERT_NO_FATAL_FAILURE(openUnsavedWaveform());
    ASSERT_TRUE(copiedData().join('\n').contains("Input A")) << "A waveform window is open.";

    requestEnd();
    start();
    expectNextStartServed();
}

TEST_P(Termination, InTheMiddleOfAWaveformTransfer)
{
    ASSERT_NO_FATAL_FAILURE(begin(Doing::WaveformTransfer));

    requestEnd(true, true);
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
    ASSERT_NO_FATAL_FAILURE(fallSilentDuringAWaveform());

    requestEnd(false);
    EXPECT_FALSE(instrument.portOpen());
    // Nobody may be there to be told that the instrument is left at the program's rate, and answers nobody else.
    ended += process->readAllStandardError().toStdString();
    const QStringList said = QString::fromStdString(ended).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(said.filter(QRegularExpression("^kw47win: the instrument on COM99 could not be switched back to " +
                                             QString::number(RateFound) + " baud"))
                  .size(),
              1)
        << ended;
    instrument.clearFaults();
    start();
    expectNextStartServed();
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, testing::ValuesIn(Requests),
                         [](const auto& request) { return std::string(request.param.name); });

/// Where the settings cannot be written, the end says so in one line, on standard error: at a signal's end nobody can
/// be asked, and a close says it the same way.
TEST_F(Ending, SaysOnStandardErrorWhenTheSettingsCannotBeWritten)
{
    // A folder in the settings file's place. The program reads no settings then, and offers to connect.
    std::filesystem::create_directory(program.settingsFile());
    for (const bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "a signal" : "a close");
        startAndEndAtTheOfferToConnect(bySignal);
        EXPECT_EQ(process->waitForExit(), 0);
        const QStringList said = QString(process->readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        const QString file = platform::pathToScreen(program.settingsFile());
        EXPECT_EQ(said.filter(file).size(), 1) << said.join('\n').toStdString();
        EXPECT_EQ(said.filter(file + ": Is a directory").size(), 1) << said.join('\n').toStdString();
        EXPECT_TRUE(std::filesystem::is_directory(program.settingsFile()));
    }
}

/// In place of a signal: the session manager ends the session, and the program begins its end by itself.
constexpr int SessionsEnd = 0;

/// A signal, sent that long after the one before it, or after the program has begun what it is doing.
struct Sent {
    int signal;
    std::chrono::milliseconds after = 0ms;
};

struct Volley {
    const char* name;
    Doing doing;
    std::vector<Sent> signals;
    int status;  ///< 0 for an end in order
};

/// Signals that come together are one request: a terminal that closes sends two, its shell's and the kernel's, or
/// those of the script that it ran and its own. So is a shut-down, whose session manager ends the session before the
/// system sends its signal. A second one later, as a person sends it, still ends at once.
const Volley Volleys[] = {
    {"TermAndHangUpOfAClosingTerminal", Doing::Idle, {{SIGTERM}, {SIGHUP, 6ms}}, 0},
    {"HangUpTwice", Doing::Idle, {{SIGHUP}, {SIGHUP, 1ms}}, 0},
    {"TermAfterTheSessionsEnd", Doing::Idle, {{SessionsEnd}, {SIGTERM, 30ms}}, 0},
    {"TermLongAfterTheSessionsEnd", Doing::SilentAtTheEnd, {{SessionsEnd}, {SIGTERM, 800ms}}, 0},
    {"TermAtTheStartOfARecording", Doing::Recording, {{SIGTERM, 100ms}}, 0},
    {"TermWhileARecordingPrepares", Doing::Recording, {{SIGTERM, 400ms}}, 0},
    {"TermLateInTheRecordingsPreparation", Doing::Recording, {{SIGTERM, 800ms}}, 0},
    {"TermDuringAScreenTransfer", Doing::ScreenTransfer, {{SIGTERM}}, 0},
    {"TermDuringAScreenSeries", Doing::ScreenSeries, {{SIGTERM}}, 0},
    {"InterruptAgainHalfASecondLater", Doing::FallingSilent, {{SIGTERM}, {SIGINT, 600ms}}, 128 + SIGINT},
};

class Together : public Ending, public testing::WithParamInterface<Volley> {};

TEST_P(Together, AreOneRequest)
{
    const Volley& row = GetParam();
    std::optional<SessionManager> session;
    if (row.signals.front().signal == SessionsEnd) {
        session.emplace();
        desktop.environment.insert("SESSION_MANAGER", session->address());
    }
    ASSERT_NO_FATAL_FAILURE(begin(row.doing));
    if (session) {
        ASSERT_TRUE(session->waitForClient());
    }

    QElapsedTimer clock;
    std::chrono::system_clock::time_point signalled;
    std::chrono::steady_clock::time_point firstSent;
    for (const Sent& sent : row.signals) {
        std::this_thread::sleep_for(sent.after);
        if (!clock.isValid()) {
            clock.start();
            signalled = std::chrono::system_clock::now();
            firstSent = std::chrono::steady_clock::now();
        }
        if (sent.signal == SessionsEnd) {
            // Without questions, and while nothing runs, the program lets the session end.
            ASSERT_EQ(session->endSession(), true);
            desktop.environment.remove("SESSION_MANAGER");  // the next start is an ordinary one
        } else {
            send(sent.signal);
        }
    }
    EXPECT_EQ(waitForEnd(), row.status) << heardAround(firstSent);
    EXPECT_LT(clock.elapsed(), GraceMs + HearingAllowanceMs);
    if (row.status != 0) {
        instrument.clearFaults();
        return;
    }
    if (row.doing == Doing::SilentAtTheEnd) {
        // The port is closed as for a pulled cable.
        EXPECT_FALSE(instrument.portOpen());
        instrument.clearFaults();
    } else {
        EXPECT_EQ(instrument.state().baud, RateFound) << heardAround(firstSent);
        expectNoWordOfTheSwitchBack();
    }
    if (row.doing == Doing::ScreenTransfer || row.doing == Doing::ScreenSeries) {
        const auto written = settingsWrittenAfter(signalled);
        EXPECT_TRUE(written >= 0ms && written < SettingsFirstWithin) << written.count() << " ms";
    }
    // Ended before its first sample, the recording leaves nothing that the next start could offer.
    EXPECT_FALSE(std::filesystem::exists(program.folder / "KW47.KWR"));
    start();
    expectNextStartServed();
}

INSTANTIATE_TEST_SUITE_P(Signals, Together, testing::ValuesIn(Volleys),
                         [](const auto& volley) { return std::string(volley.param.name); });

/// A disk that holds up each flush of the program for so long that the settings' flushes take most of the end, or
/// more than all of it.
struct Stall {
    const char* name;
    Doing doing;
    int flushMs;  ///< of each fsync; the settings take two
    bool kept;    ///< whether the settings reach the disk within the end
};

const Stall Stalls[] = {
    {"DuringAScreenSeries", Doing::ScreenSeries, 650, true},
    {"DuringAWaveformTransfer", Doing::WaveformTransfer, 650, true},
    {"WhileIdle", Doing::Idle, 850, true},
    {"LongerThanTheEnd", Doing::Idle, 2500, false},
};

class SlowDisk : public Ending, public testing::WithParamInterface<Stall> {};

/// The settings' flushes do not take the switch back's time, which it needs in any case: the instrument is left at the
/// rate at which it was found. The settings are kept where the disk takes them in time, and else left as they were,
/// with a word on standard error.
TEST_P(SlowDisk, LeavesTheSwitchBackItsTime)
{
    const Stall& row = GetParam();
    desktop.environment.insert("LD_PRELOAD",
                               QString::fromStdString((BuildFolder() / "tests/libslow_fsync.so").string()));
    desktop.environment.insert("SLOW_FSYNC_MS", QString::number(row.flushMs));
    ASSERT_NO_FATAL_FAILURE(begin(row.doing));
    desktop.environment.remove("LD_PRELOAD");
    const std::string before = FileContents(program.settingsFile());

    QElapsedTimer clock;
    clock.start();
    const auto sent = std::chrono::steady_clock::now();
    send(SIGTERM);
    EXPECT_EQ(waitForEnd(), 0) << heardAround(sent);
    EXPECT_LT(clock.elapsed(), GraceMs + HearingAllowanceMs);
    EXPECT_THAT(instrument.commands(), testing::Contains("PC  " + std::to_string(RateFound))) << heardAround(sent);
    EXPECT_EQ(instrument.state().baud, RateFound);
    expectNoWordOfTheSwitchBack();
    EXPECT_THAT(leftovers(), testing::IsEmpty());
    if (row.kept) {
        start();
        expectNextStartServed();
        return;
    }
    EXPECT_TRUE(FileContents(program.settingsFile()) == before) << "The file is left byte for byte.";
    heardAround(sent);
    const QStringList said = QString::fromStdString(ended).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(said.filter(platform::pathToScreen(program.settingsFile())).size(), 1) << ended;
}

INSTANTIATE_TEST_SUITE_P(Flushes, SlowDisk, testing::ValuesIn(Stalls),
                         [](const auto& stall) { return std::string(stall.param.name); });

}  // namespace
