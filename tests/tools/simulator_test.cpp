/*
 * Drives a simulated instrument at three levels: Instrument, whose execute turns a command into an
 * answer with no line or thread between; Simulator, which is reached through a serial port by the
 * helper Port below; and the built tool, run as a process of its own. An answer opens with an
 * acknowledge character, '0' where the command is taken, and the tests compare it byte by byte or
 * by its opening. Simulator runs beside the test, so its state is altered through change and its
 * records of commands, rates and early commands are read back after an exchange. Tests of pauses
 * either hand it a clock that they move themselves or sleep in real time.
 */
#include "tools/simulator/simulator.h"

#include "tests/basics.h"
#include "tools/simulator/display.h"
#include "tools/simulator/fields.h"
#include "tools/simulator/instrument.h"

#include <QImage>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <tuple>

namespace simulator {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;

/// The program's end of the line.
class Port {
public:
    Port(const Simulator& instrument, speed_t speed) : Port(instrument.port(), speed) {}
    // O_NOCTTY keeps the simulated line from becoming the controlling terminal of the test
    // process.
    Port(const std::filesystem::path& port, speed_t speed) : m_descriptor(open(port.c_str(), O_RDWR | O_NOCTTY))
    {
        // The rate has to be set before the first byte, since the simulator does not answer what
        // is sent at another rate than its own.
        setSpeed(speed);
    }
    // The close matters beyond tidiness: the watching tool ends only after its port has become
    // free, so tests give Port a scope of its own to choose that moment.
    ~Port() { close(m_descriptor); }

    int descriptor() const { return m_descriptor; }

    /// What arrives unasked within `wait`.
    std::string listen(std::chrono::milliseconds wait)
    {
        std::string heard;
        pollfd event = {m_descriptor, POLLIN, 0};
        std::array<char, 4096> bytes{};
        // Polls in slices of 10 ms until the whole time is over, even when bytes have come. Unlike
        // receive, it does not stop at a quiet moment, so late bytes are caught too.
        for (const auto end = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < end;) {
            // A failed read gives -1, which as a size_t would be a huge length; the maximum with 0
            // turns it into nothing to append.
            if (poll(&event, 1, 10) > 0)
                heard.append(bytes.data(), static_cast<std::size_t>(
                                               std::max<ssize_t>(read(m_descriptor, bytes.data(), bytes.size()), 0)));
        }
        return heard;
    }

    // Reads the settings first so that only the rate changes. TCSANOW applies it at once, which is
    // why callers that switch with a PC command read its answer at the old rate before they call
    // this.
    void setSpeed(speed_t speed)
    {
        termios settings{};
        tcgetattr(m_descriptor, &settings);
        cfsetspeed(&settings, speed);
        tcsetattr(m_descriptor, TCSANOW, &settings);
    }

    /// Waits for `size` bytes, or for a little while if none are expected.
    std::string ask(const std::string& command, std::size_t size)
    {
        send(command);
        return receive(size);
    }

    // Adds the closing CR, so an empty command sends a lone CR. The joined string is a temporary
    // that lives until write has returned.
    void send(const std::string& command)
    {
        EXPECT_GT(write(m_descriptor, (command + '\r').data(), command.size() + 1), 0);
    }

    // Allows 10 s for each byte while fewer than `size` have come, and 30 ms after that. The short
    // wait collects surplus bytes, so an answer that is too long fails the comparison, and a long
    // one of which only the start is asked for is still drained to its end. With a size of 0,
    // silence costs just 30 ms. When the line hangs up, poll reports it but read yields no byte,
    // which ends the loop early.
    std::string receive(std::size_t size)
    {
        std::string answer;
        pollfd event = {m_descriptor, POLLIN, 0};
        char byte = 0;
        while (poll(&event, 1, answer.size() < size ? 10'000 : 30) > 0 && read(m_descriptor, &byte, 1) == 1)
            answer += byte;
        return answer;
    }

private:
    int m_descriptor;
};

TEST(Simulator, UnderstandsOnlyWhatTheModelKnowsToTheLetter)
{
    // Spaces count: "PC  38400" with two is taken and "PC 38400" with one gets '1'. A minus sign
    // stands in the place of the second space, as in "RP -9" beside "RP  0". Rows with the same
    // command and another model or firmware mark where it begins to be known.
    const struct {
        const char* model;
        double firmware;
        const char* command;
        char acknowledge;
    } cases[] = {
        {"557C", 7.04, "PC  38400", '0'}, {"557C", 7.04, "PC 38400", '1'},
        {"313", 2, "PC  38400", '2'},     {"557C", 7.04, "RP  0", '0'},
        {"557C", 7.04, "RP 0", '1'},      {"557C", 7.04, "RP -9", '0'},
        {"557C", 7.04, "RP -10", '2'},    {"313", 2, "RP", '1'},
        {"557C", 7.04, "QS 05", '1'},     {"557C", 7.04, "QS 3", '2'},
        {"557C", 7.04, "QS 11", '0'},     {"557C", 7.04, "RS  11", '2'},
        {"557C", 7.04, "RS  1001", '0'},  {"557C", 7.04, "QW 50", '2'},
        {"540-329", 7.04, "QW 50", '0'},  {"557C", 7.03, "KY 28", '0'},
        {"557C", 7.02, "KY 28", '1'},     {"557C", 7.02, "EX 1990, 28", '0'},
        {"557C", 6, "QP 0,11,B", '0'},    {"557C", 6, "QP 0,12,B", '2'},
        {"557C", 5, "PW 13,v", '1'},      {"311", 1, "QM", '1'},
        {"311", 2, "QM 11,21", '1'},      {"312", 2, "QM 11,21", '0'},
        {"311", 1, "PS 3", '1'},          {"311", 2, "PS 3", '0'},
        {"540-329", 7.04, "QF", '1'},
    };
    for (const auto& [model, firmware, command, acknowledge] : cases) {
        // A new instrument for each row keeps one command from influencing the next.
        Instrument instrument(findModel(model), firmware, 1200);
        EXPECT_EQ(instrument.execute(command).bytes.front(), acknowledge) << model << ' ' << command;
    }
}

TEST(Simulator, SendsRecordsOfTheFamilysSizes)
{
    for (const Model& model : models()) {
        SCOPED_TRACE(model.name);
        Instrument instrument(model, 7.04, 1200);
        const bool is31x = model.type < 16;
        const std::string waveform = instrument.execute("QW 10").bytes;
        // The 's' suffix keeps the zero byte in the literal, which would otherwise end the string.
        // The seven bytes are the acknowledge and CR, "#0", a type byte and a length of two bytes:
        // 0x1F is 31, 0x2F is 47.
        EXPECT_EQ(waveform.substr(0, 7), "0\r#0\x80\0"s + (is31x ? '\x1F' : '\x2F'));
        // Follows from that length: 7 bytes of opening, 31 of data and 1 check byte put the comma
        // of the next block at 39, and 7 + 47 + 1 puts it at 55.
        EXPECT_EQ(waveform.substr(is31x ? 39 : 55, 4), is31x ? ",#0\x81" : ",#0\x90");
        // Three sizes by type: below 16, from 16 to 18, and from 19 up.
        EXPECT_EQ(encodeSetup(instrument.state.setup).size(), is31x ? 263U : model.type < 19 ? 371U : 413U);
    }
}

TEST(Simulator, HoldsBackDataOnlyWhereTheProgramCanHelpIt)
{
    for (const Model& model : models()) {
        SCOPED_TRACE(model.name);
        const bool is31x = model.family == Family::Series31x;
        Instrument instrument(model, 7.04, 1200);
        // There is no second thread around a bare Instrument, so its state can be set directly.
        instrument.state.needsHold = true;
        // The program never puts a 31x on hold, so those read while running.
        EXPECT_EQ(instrument.execute("IS").bytes, is31x ? "0\r8192\r" : "0\r8196\r");
        EXPECT_EQ(instrument.execute("QW 10").bytes.front(), is31x ? '0' : '2');
        EXPECT_EQ(instrument.execute("HO").bytes, "0\r");
        // HO adds 256 to the status: 8192 becomes 8448 and 8196 becomes 8452. The 4 of the other
        // families stays, although their waveform can now be read.
        EXPECT_EQ(instrument.execute("IS").bytes, is31x ? "0\r8448\r" : "0\r8452\r");
        EXPECT_EQ(instrument.execute("QW 10").bytes.front(), '0');

        // An open menu refuses even HO, so being on hold already does not help. The empty command,
        // ID, IS and ST go on answering, and ST tells of the menu with an 8.
        instrument.state.menuOpen = true;
        for (const char* command : {"QW 10", "QS", "QM", "QM 11", "RS  1", "AT", "HO"})
            EXPECT_EQ(instrument.execute(command).bytes, "2\r") << command;
        for (const char* command : {"", "ID", "IS"})
            EXPECT_EQ(instrument.execute(command).bytes.front(), '0') << command;
        EXPECT_EQ(instrument.execute("ST").bytes, "0\r8\r");
        instrument.state.menuOpen = false;
        EXPECT_EQ(instrument.execute("ST").bytes, "0\r0\r");
        EXPECT_EQ(instrument.execute("QS").bytes.front(), '0');
    }
}

TEST(Simulator, AStrictColourModelNeedsAPauseBeforeTheScreenOfAReplayFrame)
{
    // Only the first row names std::tuple; the braced rows after it take their type from that one.
    for (const auto& [model, format, needsPause] :
         {std::tuple("557C", "12", true), {"540-329", "12", true}, {"557", "10", false}}) {
        SCOPED_TRACE(model);
        Simulator instrument({.model = model, .fast = true, .strict = true});
        Port port(instrument, B1200);
        // In the calls below, 4 is merely enough to wait for the start of the picture. Port then
        // reads on until the line is quiet, so nothing of it is left for the next answer.
        const std::string print = "QP 0,"s + format + ",B";
        EXPECT_EQ(port.ask("HO", 2), "0\r");
        EXPECT_EQ(port.ask(print, 4).substr(0, 2), "0\r") << "A screen outside a replay may come at once.";
        EXPECT_EQ(port.ask("RP -1", 2), "0\r");
        // Sent straight after the replay command: a model that needs the pause leaves it
        // unanswered and records it in unsettled.
        EXPECT_EQ(port.ask(print, needsPause ? 0 : 4).substr(0, 2), needsPause ? "" : "0\r");
        EXPECT_EQ(instrument.unsettled().size(), needsPause ? 1U : 0U);
        EXPECT_EQ(port.ask("RP -2", 2), "0\r");
        // No clock was handed to this simulator, so the pause has to pass in real time.
        usleep(550'000);
        EXPECT_EQ(port.ask(print, 4).substr(0, 2), "0\r");
        EXPECT_EQ(port.ask(print, 4).substr(0, 2), "0\r") << "Once printed, the frame needs no further pause.";
        // The count has not grown, so neither print after the pause was held to be early.
        EXPECT_EQ(instrument.unsettled().size(), needsPause ? 1U : 0U);
    }
}

TEST(Simulator, AStrictInstrumentNeedsAPauseAfterStoringAReference)
{
    // A head of 4 bytes, the count 125 in two bytes, and 125 pairs of two bytes each: 256 bytes in
    // all, so the length in front of the block uses both of its bytes.
    const std::string pairs = "A\xF7\x09\x00"s + bigEndian(125, 2) + std::string(250, '\x80');
    const std::string reference = "#0\x81"s + bigEndian(std::ssize(pairs), 2) + pairs + checkByte(pairs);
    const std::string setup = encodeSetup({{1, "\r\r"}, {130, "name\r"}});
    // The setup is the counterexample: it is uploaded in the same two steps, yet the next command
    // may follow without a pause.
    for (const auto& [announce, block, needsPause] : {std::tuple("PW 13,v", reference, true), {"PS", setup, false}}) {
        SCOPED_TRACE(announce);
        // Atomic because the simulator's thread may read it while the test moves it on, and
        // declared before the simulator so that it outlives it.
        std::atomic<std::chrono::nanoseconds> now{};
        Simulator instrument({.model = "540-329", .fast = true, .strict = true, .clock = [&] { return now.load(); }});
        Port port(instrument, B1200);
        EXPECT_EQ(port.ask(announce, 2), "0\r");
        EXPECT_EQ(port.ask(block, 2), "0\r");
        now = now.load() + 999ms;
        // At 999 ms the command is 1 ms early and gets no answer, only an entry that says by how
        // much.
        EXPECT_EQ(port.ask("HO", needsPause ? 0 : 2), needsPause ? "" : "0\r");
        EXPECT_EQ(instrument.unsettled(), std::vector<std::string>(needsPause ? 1 : 0, "HO (1 ms too soon)"));
        // One more millisecond makes 1000. That it suffices shows that the early HO did not start
        // the pause afresh.
        now = now.load() + 1ms;
        EXPECT_EQ(port.ask("HO", 2), "0\r");
        EXPECT_EQ(instrument.unsettled().size(), needsPause ? 1U : 0U);
    }
}

TEST(Simulator, AStrictInstrumentTimesThePauseAfterTheWakingCrFromItsArrival)
{
    // The program times that pause from when it sent the CR, with no answer to wait for. An instrument that is slow to
    // get to the CR must not hold that delay against the program.
    for (const auto& [readLate, pause, needsMore] :
         {std::tuple(0ms, 250ms, false), {0ms, 249ms, true}, {200ms, 250ms, false}, {200ms, 249ms, true}}) {
        SCOPED_TRACE(readLate.count());
        std::atomic<std::chrono::nanoseconds> now{};
        Simulator instrument({.fast = true, .strict = true, .clock = [&] { return now.load(); }});
        Port port(instrument, B1200);
        EXPECT_EQ(port.ask("IS", 7), "0\r8192\r");
        // The instrument thread waits for its state meanwhile.
        instrument.change([&, late = readLate](State& /*state*/) {
            // An empty command, and so a lone CR. It arrives before the clock moves, and is read
            // only once this change has let go of the state.
            port.send("");
            now = now.load() + late;
        });
        EXPECT_EQ(port.receive(2), "0\r");
        // Brings the time since the CR arrived to exactly `pause`. With 200 ms of delay and a
        // pause of 250 ms, 50 ms are added here; an instrument that counted from its reading would
        // see just those 50 and complain.
        now = now.load() + pause - readLate;
        EXPECT_EQ(port.ask("", needsMore ? 0 : 2), needsMore ? "" : "0\r");
        EXPECT_EQ(instrument.unsettled(), std::vector<std::string>(needsMore ? 1 : 0, " (1 ms too soon)"));
    }

    // Read at once after a long quiet spell, a CR that follows without a pause is caught all the same.
    Simulator instrument({.fast = true, .strict = true});
    Port port(instrument, B1200);
    EXPECT_EQ(port.ask("IS", 7), "0\r8192\r");
    // Real time again, as this simulator has no clock of the test's. The first CR below comes
    // after the quiet spell, the second only some 30 ms after the first is answered.
    usleep(300'000);
    EXPECT_EQ(port.ask("", 2), "0\r");
    EXPECT_EQ(port.ask("", 0), "");
    EXPECT_EQ(instrument.unsettled().size(), 1U);
}

TEST(Simulator, CutsUploadsByTheirLengths)
{
    Instrument instrument(findModel("557C"), 7.04, 1200);
    const simulator::Setup setup = {{1, "\r\r"}, {130, "name\r"}};
    // The values in the setup hold CRs of their own, so cutting at the first CR would split the
    // upload.
    const std::string upload = encodeSetup(setup) + '\r';
    std::string input;
    for (const char byte : upload) {
        // Asked before each byte is added, the last time with everything but the closing CR in
        // place. Until that CR is there, no command may be taken.
        EXPECT_FALSE(takeCommand(input));
        input += byte;
    }
    const std::string command = takeCommand(input).value();

    EXPECT_EQ(instrument.execute(command).bytes, "1\r") << "not announced";
    instrument.execute("PS");
    // The cut command has lost its closing CR, so its last byte is the check byte, which is
    // replaced here.
    EXPECT_EQ(instrument.execute(command.substr(0, command.size() - 1) + '?').bytes, "1\r") << "wrong check byte";
    // Announced once more, so that the good upload does not depend on whether a refused one uses
    // up the announcement.
    instrument.execute("PS");
    EXPECT_EQ(instrument.execute(command).bytes, "0\r");
    EXPECT_EQ(instrument.state.setup, setup);
}

TEST(Simulator, SpreadsAnUploadedReferenceOverTheScreen)
{
    Instrument instrument(findModel("557C"), 7.04, 1200);
    const std::string pairs = "A\xF7\x09\x00"s + bigEndian(125, 2) + std::string(250, '\x80');
    ASSERT_EQ(instrument.execute("PW 13,v").bytes, "0\r");
    ASSERT_EQ(instrument.execute("#0\x81"s + bigEndian(std::ssize(pairs), 2) + pairs + checkByte(pairs)).bytes, "0\r");

    // Ten divisions of 10 ms shared by 125 pairs; the time per division stays that of the screen.
    const std::string reply = instrument.execute("QW 13").bytes;
    // 10 divisions of 0.01 s make 0.1 s, and shared by 125 pairs that is 0.0008 s from one to the
    // next.
    EXPECT_NE(reply.find(decimalReal(0.1 / 125)), std::string::npos);
    EXPECT_NE(reply.find(decimalReal(0.01)), std::string::npos);
}

TEST(Simulator, WritesAPngThatOthersRead)
{
    const Picture screen = drawScreen(findModel("540-329"), {}, 0);
    // Qt does the decoding, so the picture is judged by a reader that shares no code with the
    // encoder.
    const QImage image = QImage::fromData(QByteArray::fromStdString(encodePng(screen)));
    ASSERT_EQ(image.size(), QSize(320, 240));
    EXPECT_EQ(image.text("Creation Time"), "15-03-2024,10:30:45");
    for (int y = 0; y < 240; ++y) {
        // The mask drops the alpha byte that QImage puts above the colour.
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, screen.palettes[0][screen.at(x, y)]) << x << ',' << y;
    }
}

TEST(Simulator, AnswersOnlyAtItsRateAndAtLineSpeed)
{
    Simulator instrument({.model = "311", .firmware = 1.08});
    Port port(instrument, B9600);
    EXPECT_EQ(port.ask("", 0), "");
    // Waits until the CR has been noticed at 9600. Were the rate switched earlier, it might never
    // be recorded as heard at the wrong one.
    while (instrument.ratesHeard().empty())
        usleep(1000);
    port.setSpeed(B1200);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ask("ID", 19), "0\rBRASK 311;V01.08\r");
    // "ID" with its CR is 3 bytes and the answer 19; at ten bits a byte, 22 bytes take 183 ms at
    // 1200 baud. The 30 ms that Port waits for surplus come on top.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 180ms);

    EXPECT_EQ(port.ask("PC  19200", 2), "0\r");
    port.setSpeed(B19200);
    EXPECT_EQ(port.ask("IS", 7), "0\r8192\r");
    // The CR sent at 9600 appears among the rates but not among the commands: it was heard, not
    // understood.
    EXPECT_THAT(instrument.commands(), ElementsAre("ID", "PC  19200", "IS"));
    EXPECT_THAT(instrument.ratesHeard(), ElementsAre(9600, 1200, 19200));
}

TEST(Simulator, CommitsEachFaultOnce)
{
    // Each fault is shown by what it makes of the normal answer "0\r8192\r". Positions count from
    // the acknowledge, so cutting after 4 leaves "0\r81" and overwriting from 2 replaces the "81".
    const std::pair<Fault, std::string> cases[] = {
        {Fault::refuse(3), "3\r"},
        {Fault::silence(), ""},
        {Fault::cutAfter(4), "0\r81"},
        {Fault::stallAfter(3), "0\r8"},
        {Fault::stallAfter(3, 20ms), "0\r8192\r"},
        {Fault::overwrite(2, "xy"), "0\rxy92\r"},
        {Fault::noise("xy"), "0\r8192\rxy"},
        {Fault::xoff(5ms), "0\r8192\r\x13\x11"},
    };
    Simulator instrument({.fast = true});
    Port port(instrument, B1200);
    for (auto [fault, answer] : cases) {
        // The fault waits for the second IS. The first passes untouched, and "HO?" in between is
        // neither struck nor counted. As the next round begins with a normal IS, it also shows
        // that the previous fault is spent.
        instrument.inject(fault.on("IS").skip(1));
        EXPECT_EQ(port.ask("IS", 7), "0\r8192\r");
        EXPECT_EQ(port.ask("HO?", 2), "1\r");
        EXPECT_EQ(port.ask("IS", answer.size()), answer);
    }
}

/// A program that asks for a long waveform and is killed once the first bytes of it have come.
void killInTheMiddleOfAWaveform(const Simulator& instrument, speed_t speed)
{
    // The pipe tells the parent that the answer has begun, so that the kill falls inside the
    // transfer.
    std::array<int, 2> begun{};
    ASSERT_EQ(pipe(begun.data()), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        const Port port(instrument, speed);
        char byte = 0;
        // On failure the child leaves with _exit, which runs none of the exit handlers and
        // destructors that it inherited from the test.
        if (write(port.descriptor(), "QW 10\r", 6) != 6 || read(port.descriptor(), &byte, 1) != 1 ||
            write(begun[1], &byte, 1) != 1)
            _exit(1);
        // Keeps the port open until the kill, so that the system closes it and not the destructor.
        pause();
    }
    // Without this the parent would hold a writing end itself, and its read below would block for
    // ever if the child ended early; now it returns 0 and the expectation fails.
    close(begun[1]);
    char byte = 0;
    EXPECT_EQ(read(begun[0], &byte, 1), 1);
    close(begun[0]);
    kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
    // Tells the kill from the child's own _exit after a failed read or write.
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(Simulator, ServesANewProgramAfterTheOldOneWasKilledInTheMiddleOfATransfer)
{
    // At line speed the rest of the answer is still on its way; fast, it waits in a full queue.
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast" : "at line speed");
        Simulator instrument({.baud = 9600, .fast = fast});
        // So many samples cannot be through before the kill: at 9600 baud, about 960 bytes a
        // second, even one byte for each would take over a minute.
        instrument.change([](State& state) { state.sampleCount = 65535; });
        killInTheMiddleOfAWaveform(instrument, B9600);
        // The simulator notices the closed port in its own time; this gives it about 5 s before
        // the next program opens it.
        for (int wait = 0; instrument.portOpen() && wait < 5000; ++wait)
            usleep(1000);

        // As when a cable is pulled and plugged in again: nothing of the old answer comes, and the next command is
        // answered.
        Port port(instrument, B9600);
        EXPECT_EQ(port.listen(300ms).size(), 0U);
        EXPECT_EQ(port.ask("ID", 19), "0\rBRASK 557C;V07.04\r");
        EXPECT_EQ(port.ask("PC  19200", 2), "0\r");
        port.setSpeed(B19200);
        EXPECT_EQ(port.ask("IS", 7), "0\r8192\r");
        // The list also shows that nothing left in the line was taken for a command.
        EXPECT_THAT(instrument.commands(), ElementsAre("QW 10", "ID", "PC  19200", "IS"));
    }
}

TEST(Simulator, KeepsItsStateWhileTheCableIsOut)
{
    Simulator instrument({.fast = true});
    // Hangs up after 0 bytes, so the HO is carried out but nothing of its answer arrives.
    instrument.inject(Fault::hangUpAfter(0));
    EXPECT_EQ(Port(instrument, B1200).ask("HO", 2), "");
    instrument.plugIn();
    // 8448 is 8192 with the 256 of the hold: the HO from before the hang-up is still in force.
    // Each Port here is a temporary that closes at the end of its statement, and the path is asked
    // for anew each time.
    EXPECT_EQ(Port(instrument, B1200).ask("IS", 7), "0\r8448\r");
    instrument.hangUp();
    EXPECT_FALSE(std::filesystem::exists(instrument.port()));
}

std::string ToolPath()
{
    return (BuildFolder() / "tools" / "kw47sim").string();
}

/// The tool as a script starts it: watching the script, with the script's folder to take with it when it ends.
class WatchingTool : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(folder);
        // A sleep plays the script. It has to run before the tool starts, because the tool is
        // given its process id.
        script.start("sleep", {"60"});
        ASSERT_TRUE(script.waitForStarted());
        tool.start(QString::fromStdString(ToolPath()),
                   {"--link", QString::fromStdString((folder / "instrument").string()), "--fast", "--watch",
                    QString::number(script.processId()), "--scratch", QString::fromStdString(folder.string())});
        // The link appears when the port can be opened, so the tests need no wait of their own.
        for (int wait = 0; !std::filesystem::exists(folder / "instrument") && wait < 5000; ++wait)
            usleep(1000);
    }

    const ScratchFolder scratch;
    // A folder inside the scratch folder, since the tool deletes the one it is given. The order of
    // the members matters: this one is built from `scratch`, and the processes, declared last, are
    // destroyed and thereby ended before the folders go.
    const std::filesystem::path folder = scratch / "run";
    QProcess script;
    QProcess tool;
};

TEST_F(WatchingTool, OutlivesTheProcessThatItWatchesUntilThePortIsFree)
{
    // As a script starts it, in a session of its own: the script may be gone, killed with its terminal, before the
    // program that it started has switched the instrument back.
    EXPECT_FALSE(tool.waitForFinished(300));  // Not before the script has gone.
    {
        Port port(folder / "instrument", B1200);
        EXPECT_EQ(port.ask("PC  19200", 2), "0\r");
        port.setSpeed(B19200);
        script.kill();
        ASSERT_TRUE(script.waitForFinished());
        // The script is gone, but the open port alone keeps the tool running.
        EXPECT_FALSE(tool.waitForFinished(500));
        // The switch back still works after the script's end; its answer comes at 19200, and only
        // then does the port change to 1200.
        EXPECT_EQ(port.ask("PC  1200", 2), "0\r");
        port.setSpeed(B1200);
        EXPECT_EQ(port.ask("ID", 19), "0\rBRASK 557C;V07.04\r");
    }
    // The port has stayed free for a while: it ends as on a signal, and takes the script's folder with it.
    ASSERT_TRUE(tool.waitForFinished(4000));
    // Together with the exit code this rules out a crash or a kill, which could also have left the
    // port free.
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(tool.readAllStandardError().toStdString(), "");
}

TEST_F(WatchingTool, WaitsForTheProgramOfAScriptKilledBeforeItConnects)
{
    // The script killed alone while its program starts: that program has yet to open the port, and opens it once to
    // see that it is there before it connects through it.
    script.kill();
    ASSERT_TRUE(script.waitForFinished());
    // Here the port has not been opened at all, and a port that was free from the start must not
    // be taken for one that has been released.
    EXPECT_FALSE(tool.waitForFinished(1500)) << "It waits for the program.";
    {
        // Opened and closed at once, with no command sent.
        const Port listing(folder / "instrument", B1200);
    }
    EXPECT_FALSE(tool.waitForFinished(500)) << "A look at the port is not the program's end.";
    {
        // This time a command is answered before the port closes, and that does let the tool end.
        Port port(folder / "instrument", B1200);
        EXPECT_EQ(port.ask("ID", 19), "0\rBRASK 557C;V07.04\r");
    }
    ASSERT_TRUE(tool.waitForFinished(4000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Simulator, ShowsItsUsageWhenAskedForHelp)
{
    const struct {
        QStringList arguments;
        int code;
        // The second row puts the request for help behind a valid option, and neither help row
        // gives the --link that the usage names, so help must not depend on the other arguments.
        bool onError;  ///< The usage goes to the error output, behind the complaint.
    } cases[] = {{{"--help"}, 0, false}, {{"--model", "557C", "--help"}, 0, false}, {{"--nonsense"}, 2, true}};
    for (const auto& [arguments, code, onError] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess tool;
        tool.start(QString::fromStdString(ToolPath()), arguments);
        ASSERT_TRUE(tool.waitForFinished());
        EXPECT_EQ(tool.exitCode(), code);
        const std::string output = tool.readAllStandardOutput().toStdString();
        const std::string errors = tool.readAllStandardError().toStdString();
        EXPECT_THAT(onError ? errors : output, testing::HasSubstr("Usage: kw47sim --link PATH"));
        EXPECT_THAT(onError ? errors : output, testing::HasSubstr("Models: 311"));
        // The stream that does not carry the usage has to stay empty, so a script can tell
        // requested help from a complaint.
        EXPECT_EQ(onError ? output : errors, "");
    }
}

}  // namespace
}  // namespace simulator
