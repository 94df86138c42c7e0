// The settings file at the edge of what the program takes: one of the largest that it reads is read and written whole,
// also at an end that a signal asks for while every core of the machine is busy, and what it writes it reads again; a
// larger one, or one too close to the largest size written to take the program's own keys, is left as it was. An edit
// made while the program runs is kept.

#include "tests/system/system_test.h"

#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto Title = "^Mervalind";
/// The instrument's rate when switched on, at which the program finds it.
constexpr int RateFound = 1200;
/// The largest settings file that the program writes.
constexpr std::size_t LargestSize = std::size_t{16} << 20;
/// The largest that it reads besides its own settings, which leaves those 32 KiB (docs/settings.md).
constexpr std::size_t LargestRead = LargestSize - (std::size_t{32} << 10);
/// What the program's own settings take of a file of `rememberConnectionWithNotes`.
constexpr std::size_t OwnHead = std::string_view("[Instrument]\r\nConnected=1\r\nComPort=COM99\r\n").size();
/// The program has two seconds from the signal, and ends with the status of a killed process then. The bound of the
/// test adds the delivery of the signal and of the child's end on a busy machine.
constexpr qint64 GraceMs = 2000;
constexpr qint64 HearingAllowanceMs = 1500;

/// Keeps every core of the machine busy while it lives: a child process for each, which only counts. A child ends with
/// the test's process, and after a minute in any case. A test that uses it says "OnABusyMachine" in its name, and so
/// takes its turn with the others that do (tests/CMakeLists.txt).
class BusyCores {
public:
    BusyCores()
    {
        for (unsigned core = 0; core < std::max(1U, std::thread::hardware_concurrency()); ++core) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::alarm(60);
                volatile unsigned long count = 0;
                for (;;)
                    count = count + 1;
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }

    ~BusyCores()
    {
        for (const pid_t child : m_children)
            ::kill(child, SIGKILL);
        for (const pid_t child : m_children)
            ::waitpid(child, nullptr, 0);
    }

    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

    std::size_t count() const { return m_children.size(); }

private:
    std::vector<pid_t> m_children;
};

class SettingsFile : public SystemTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "Heard before:\n" << heard;
        SystemTest::TearDown();
    }

    /// Ends the program by a signal, as the system does.
    void endBySignal()
    {
        send(SIGTERM);
        EXPECT_EQ(process->waitForExit(), 0);
    }

    /// Settings with which the program connects by itself, then `filler`, and a line of notes that fills the file to
    /// `size` bytes. Returns the notes.
    std::string rememberConnectionWithNotes(std::size_t size, const std::string& filler = {}) const
    {
        const std::string head = "[Instrument]\r\nConnected=1\r\nComPort=COM99\r\n" + filler + "[Notes]\r\nNotes=";
        const std::string notes(size - head.size() - 2, 'n');
        WriteFile(program.settingsFile(), head + notes + "\r\n");
        EXPECT_EQ(std::filesystem::file_size(program.settingsFile()), size);
        return notes;
    }

    /// The lines of standard error that name the settings file, of what it has said since the last look.
    QStringList linesNamingTheSettings()
    {
        const QString text = process->readAllStandardError();
        heard += text.toStdString();
        return text.split('\n', Qt::SkipEmptyParts).filter(platform::pathToScreen(program.settingsFile()));
    }

    /// What standard error said before the test looked, for a failure.
    std::string heard;
};

/// Files of the largest size, each with a long line, in the shapes that cost the reading and the writing most.
struct Shape {
    const char* name;
    std::string (*filler)();  ///< what comes before the long line
};

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.name;
}

std::string Repeated(std::string_view line, std::size_t size)
{
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size)
        text.append(line);
    return text;
}

const Shape Shapes[] = {
    {"OneLongLine", [] { return std::string(); }},
    {"AGreatManySections", [] { return Repeated("[Note]\r\nN=1\r\n", LargestRead * 3 / 4); }},
    // Blank lines that end a section whose keys the program adds: each new key goes before them.
    {"ManyBlankLinesWhereKeysAreAdded", [] { return "[Print]\r\n" + std::string(LargestRead * 3 / 4, '\n'); }},
};

class LargestSettings : public SettingsFile, public testing::WithParamInterface<Shape> {};

TEST_P(LargestSettings, AreKeptWholeAtAnEndOnABusyMachine)
{
    const std::string notes = rememberConnectionWithNotes(LargestRead, GetParam().filler());
    start();
    ASSERT_NE(instrument.state().baud, RateFound) << "The settings are read: it connects by itself.";

    const BusyCores busy;
    ASSERT_GT(busy.count(), 0U);
    QElapsedTimer clock;
    clock.start();
    const auto signalled = std::filesystem::file_time_type::clock::now();
    send(SIGTERM);
    EXPECT_EQ(process->waitForExit(), 0);
    EXPECT_LT(clock.elapsed(), GraceMs + HearingAllowanceMs);
    EXPECT_EQ(instrument.state().baud, RateFound);

    EXPECT_GE(std::filesystem::last_write_time(program.settingsFile()), signalled);
    const platform::IniFile written = platform::IniFile::parse(FileContents(program.settingsFile()));
    EXPECT_EQ(written.value("Notes", "Notes"), notes);
    EXPECT_EQ(written.value("Instrument", "Connected"), "1");
    EXPECT_THAT(leftovers(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargestSettings, testing::ValuesIn(Shapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

/// Files that the program reads, and whose settings it writes at an end that a signal asks for: the next start reads
/// them again, and the next end writes the same bytes. The lines keep their ends, and the file gains no more than the
/// program's keys.
struct ReadAgain {
    const char* name;
    std::size_t size;
    std::string lineEnd;
};

void PrintTo(const ReadAgain& file, std::ostream* out)
{
    *out << file.name;
}

const ReadAgain ReadAgainFiles[] = {
    {"LinesEndingInLf", 12'600'000, "\n"},  // edited on Linux, with a great many blank lines
    {"TheLargestRead", LargestRead + OwnHead, "\r\n"},
};

class WrittenSettings : public SettingsFile, public testing::WithParamInterface<ReadAgain> {};

TEST_P(WrittenSettings, AreReadAgainAtTheNextStart)
{
    const std::string& end = GetParam().lineEnd;
    const std::string head =
        "[Instrument]" + end + "Connected=1" + end + "ComPort=COM99" + end + "[Notes]" + end + "Note=mine" + end;
    const std::string before = head + Repeated(end, GetParam().size - head.size());
    WriteFile(program.settingsFile(), before);
    ASSERT_EQ(std::filesystem::file_size(program.settingsFile()), GetParam().size);

    std::string written;
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        start();
        EXPECT_NE(instrument.state().baud, RateFound) << "The settings are read: it connects by itself.";
        endBySignal();
        EXPECT_THAT(linesNamingTheSettings(), testing::IsEmpty());
        const std::string now = FileContents(program.settingsFile());
        EXPECT_LE(now.size(), LargestSize);
        EXPECT_LE(now.size(), before.size() + 4096) << "It gains the program's keys alone.";
        EXPECT_TRUE(now.starts_with(head.substr(0, head.find("Connected")))) << "The lines keep their ends.";
        EXPECT_TRUE(now.find("[Notes]" + end + "Note=mine" + end + end + end) != std::string::npos);
        if (!written.empty()) {
            EXPECT_TRUE(now == written) << "The next end writes the same.";
        }
        written = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WrittenSettings, testing::ValuesIn(ReadAgainFiles),
                         [](const auto& file) { return std::string(file.param.name); });

/// A file that the program's own keys could take beyond the largest size, or a larger one, is the user's, and the
/// program keeps off it: it starts as without settings, and writes none, whether a signal or a close ends it. It says
/// so once at each start.
TEST_F(SettingsFile, TooCloseToTheLargestOrLargerIsLeftAsItWas)
{
    for (const std::size_t size : {LargestRead + OwnHead + 1, LargestSize - 1024, LargestSize, std::size_t{20} << 20}) {
        SCOPED_TRACE(size);
        rememberConnectionWithNotes(size);
        const std::string before = FileContents(program.settingsFile());
        for (const bool bySignal : {true, false}) {
            SCOPED_TRACE(bySignal ? "a signal" : "a close");
            startAndEndAtTheOfferToConnect(bySignal);
            EXPECT_EQ(instrument.state().baud, RateFound) << "Without settings it does not connect by itself.";
            EXPECT_EQ(process->waitForExit(), 0);
            const QStringList said = linesNamingTheSettings();
            EXPECT_EQ(said.size(), 1) << said.join('\n').toStdString();
            const std::size_t counted = size > LargestSize ? size : size - OwnHead;  // besides its own settings
            EXPECT_THAT(said.join('\n').toStdString(), testing::HasSubstr(std::to_string(counted) + " bytes"))
                << "It says why.";
            EXPECT_THAT(said.join('\n').toStdString(), testing::HasSubstr("16777216"));
            EXPECT_TRUE(FileContents(program.settingsFile()) == before) << "The file is left byte for byte.";
            EXPECT_THAT(leftovers(), testing::IsEmpty());
        }
    }
}

/// The end reads a file that was changed while the program ran, and puts the settings of the run into it: a section
/// that the user added stays, and so does a key that they changed, whether a signal or File > Exit ends it.
TEST_F(SettingsFile, AnEditMadeWhileTheProgramRunsIsKept)
{
    rememberConnection("[Notes]\nNote=before the start\n");
    for (const bool bySignal : {true, false}) {
        const std::string run = bySignal ? "a signal" : "File > Exit";
        SCOPED_TRACE(run);
        start();
        ASSERT_NE(instrument.state().baud, RateFound) << "The settings are read: it connects by itself.";
        std::string edited = FileContents(program.settingsFile());
        const std::size_t note = edited.find("Note=") + 5;
        edited.replace(note, edited.find_first_of("\r\n", note) - note, "changed before " + run);
        edited += "[Mine " + run + "]\nKey=1\n";
        WriteFile(program.settingsFile(), edited);
        if (bySignal) {
            endBySignal();
        } else {
            desktop.waitForFocus(Title);
            desktop.press({"alt+f", "x"});
            EXPECT_EQ(process->waitForExit(), 0);
        }
        EXPECT_THAT(linesNamingTheSettings(), testing::IsEmpty());
        const platform::IniFile written = settings();
        EXPECT_EQ(written.value("Notes", "Note"), "changed before " + run);
        EXPECT_EQ(written.value("Mine a signal", "Key"), "1");
        EXPECT_EQ(written.value("Mine " + run, "Key"), "1");
        EXPECT_EQ(written.value("Instrument", "Connected"), "1");
        EXPECT_EQ(written.value("Window", "Toolbar"), "1") << "The program's keys are written too.";
    }
}

}  // namespace
