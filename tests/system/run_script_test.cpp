// ./run.sh as a newcomer runs it without a display: its demonstration, and its end however the terminal ends it. All
// of a run, the simulated instrument in a session of its own included, is known by the scratch folder that the test
// gives it as TMPDIR.

#include "tests/desktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// From its start to its end: the splash alone takes five seconds, and the build is checked first.
constexpr int DemonstrationMs = 120'000;
/// How long a process that was left would take to speak: the program's end takes less than its two seconds.
constexpr unsigned long AfterTheEndMs = 2500;
/// Once the script has gone, the instrument ends within a tenth of a second of the port's closing.
constexpr auto EndedWithin = 5s;
/// The instrument's rate when switched on, at which the program finds it, and the rate that run.sh's settings give the
/// program.
constexpr int RateFound = 1200;
constexpr int ProgramsRate = 38400;

std::filesystem::path ProjectFolder()
{
    return std::filesystem::canonical(BuildFolder() / "tests" / "fixtures").parent_path().parent_path();
}

/// run.sh configures the build again: with the flags that it has, so that nothing is built anew.
QString WarningsAsErrors()
{
    std::ifstream cache(BuildFolder() / "CMakeCache.txt");
    std::smatch match;
    for (std::string line; std::getline(cache, line);)
        if (std::regex_match(line, match, std::regex("MERVALIND_WERROR:[A-Z]*=(.*)")))
            return QString::fromStdString(match[1]);
    return {};
}

struct Process {
    pid_t pid;
    std::string name;  ///< Of its executable.
};

/// The processes that run with a given TMPDIR, ended ones left out.
std::vector<Process> ProcessesWith(const std::filesystem::path& temporaryFolder)
{
    const std::string mark = "TMPDIR=" + temporaryFolder.string();
    std::vector<Process> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = FileContents(entry.path() / "stat");
        const auto afterName = stat.rfind(") ");
        if (afterName == std::string::npos || stat.compare(afterName + 2, 1, "Z") == 0)
            continue;
        const std::string environment = FileContents(entry.path() / "environ");
        if (('\0' + environment).find('\0' + mark + '\0') == std::string::npos)
            continue;
        found.push_back({std::stoi(name), std::filesystem::read_symlink(entry.path() / "exe", error).filename()});
    }
    return found;
}

/// Their command lines, for a message.
std::vector<std::string> Names(const std::vector<Process>& processes)
{
    std::vector<std::string> names;
    for (const Process& process : processes) {
        std::string line = FileContents("/proc/" + std::to_string(process.pid) + "/cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        names.push_back(std::to_string(process.pid) + ": " + line);
    }
    return names;
}

bool Alive(pid_t pid)
{
    return ::kill(pid, 0) == 0 &&
           FileContents("/proc/" + std::to_string(pid) + "/stat").find(") Z") == std::string::npos;
}

/// One run of ./run.sh without a display, in a process group of its own as in a terminal, with TMPDIR in a folder of
/// the test's. Only one runs at a time, as each checks the build.
class ScriptRun {
public:
    ScriptRun() : m_lock(::open((ProjectFolder() / "run.sh").c_str(), O_RDONLY | O_CLOEXEC))
    {
        ::flock(m_lock, LOCK_EX);
        QProcessEnvironment environment;
        for (const char* name : {"PATH", "HOME", "LANG"})
            if (qEnvironmentVariableIsSet(name))
                environment.insert(name, qEnvironmentVariable(name));
        environment.insert("TMPDIR", QString::fromStdString(temporary.path().string()));
        environment.insert("CI", WarningsAsErrors());
        // Once a signal asks the program to end, it says which step of its end ran when, which a failure shows.
        environment.insert("KW47_TRACE_END", "1");
        script.setProcessEnvironment(environment);
        script.setWorkingDirectory(QString::fromStdString(ProjectFolder().string()));
        // A file, not a pipe, so that it also takes what a process that was left says after the script's end.
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.setStandardOutputFile(QString::fromStdString((m_log / "output").string()));
        script.setChildProcessModifier([] {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        script.start("./run.sh", {});
        EXPECT_TRUE(script.waitForStarted());
    }

    ~ScriptRun()
    {
        if (script.state() != QProcess::NotRunning)
            ::kill(-static_cast<pid_t>(script.processId()), SIGKILL);
        script.waitForFinished();
        for (const Process& left : processes())
            ::kill(left.pid, SIGKILL);
        ::close(m_lock);
    }
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    std::vector<Process> processes() const { return ProcessesWith(temporary.path()); }

    std::optional<pid_t> find(const std::string& name) const
    {
        for (const Process& process : processes())
            if (process.name == name)
                return process.pid;
        return std::nullopt;
    }

    /// Whether the program has the instrument's port open.
    bool connected(pid_t program) const
    {
        std::error_code error;
        const auto port = std::filesystem::read_symlink(scratch() / "instrument", error);
        if (error)
            return false;
        for (const auto& open : std::filesystem::directory_iterator("/proc/" + std::to_string(program) + "/fd", error))
            if (std::filesystem::read_symlink(open.path(), error) == port)
                return true;
        return false;
    }

    /// The commands that the instrument hears, one a line. Open, the list can be read to its end after the instrument
    /// has gone and taken it with its scratch folder.
    std::ifstream heard() const { return std::ifstream(scratch() / "heard"); }

    /// The script's scratch folders that are still there.
    std::vector<std::string> scratchFolders() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temporary.path()))
            if (entry.path().filename().string().starts_with("tmp."))
                names.push_back(entry.path().filename());
        return names;
    }

    std::string output() const { return FileContents(m_log / "output"); }

    /// The script's scratch folder, where its instrument keeps its port; empty while there is none.
    std::filesystem::path scratch() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(temporary.path(), error))
            if (std::filesystem::exists(entry.path() / "instrument", error))
                return entry.path();
        return {};
    }

    const ScratchFolder temporary;
    QProcess script;

private:
    int m_lock;
    const ScratchFolder m_log;
};

TEST(RunScript, TheDemonstrationEndsWithNothingLeftAndNothingSaidAfterIt)
{
    ScriptRun run;
    ASSERT_TRUE(run.script.waitForFinished(DemonstrationMs));
    const std::vector<std::string> left = Names(run.processes());
    const std::string output = run.output();
    EXPECT_EQ(run.script.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.script.exitCode(), 0);
    EXPECT_THAT(left, IsEmpty());
    EXPECT_THAT(run.scratchFolders(), IsEmpty());
    // One that was left may have ended before the look above, but not before it has said something.
    QThread::msleep(AfterTheEndMs);
    EXPECT_EQ(run.output().substr(output.size()), "");

    EXPECT_THAT(output, HasSubstr("Reading: \"1/A: Voltage AC\""));
    EXPECT_THAT(output, HasSubstr("Screenshot: "));
    EXPECT_THAT(output, Not(HasSubstr("X11 connection broke")));
}

TEST(RunScript, TheInstrumentGoesWithTheScriptHoweverTheTerminalEndsIt)
{
    const struct {
        const char* name;
        int signal;         ///< To the script's process group, as a terminal that closes or a kill of its job.
        bool programFirst;  ///< Just after the program's own end; otherwise while it runs.
        bool inOrder;       ///< The program ends in order, and switches the instrument back; a kill leaves it as it is.
    } cases[] = {
        {"hang-up after the program", SIGHUP, true, true},
        {"kill after the program", SIGKILL, true, true},
        {"hang-up while the program runs", SIGHUP, false, true},
        {"kill while the program runs", SIGKILL, false, false},
    };
    for (const auto& [name, signal, programFirst, inOrder] : cases) {
        SCOPED_TRACE(name);
        ScriptRun run;
        std::optional<pid_t> program;
        ASSERT_TRUE(Eventually([&] { return (program = run.find("kw47win")) && run.connected(*program); }))
            << run.output();
        const std::optional<pid_t> instrument = run.find("kw47sim");
        ASSERT_TRUE(instrument);
        // Once the instrument is at the program's rate, it has to hear the program switch it back.
        std::ifstream heard = run.heard();
        std::string commands;
        const auto hears = [&](const std::string& command) {
            std::ostringstream more;
            more << heard.rdbuf();
            commands += more.str();
            return commands.find('\n' + command + '\n') != std::string::npos;
        };
        ASSERT_TRUE(Eventually([&] { return hears("PC  " + std::to_string(ProgramsRate)); })) << commands;

        if (programFirst) {
            ::kill(*program, SIGTERM);
            while (Alive(*program))
                QThread::usleep(200);
        }
        ::kill(-static_cast<pid_t>(run.script.processId()), signal);
        // The program, ended in order, switches the instrument back on its way out: the instrument hears it to the end.
        while (Alive(*program)) {
            ASSERT_TRUE(Alive(*instrument));
            QThread::usleep(200);
        }
        if (inOrder) {
            const std::string back = "PC  " + std::to_string(RateFound);
            EXPECT_TRUE(hears(back)) << commands << run.output();
            // A command that comes before the instrument has settled is heard, and then ignored.
            EXPECT_EQ(commands.find('\n' + back + "\n  ignored"), std::string::npos) << commands << run.output();
        }
        EXPECT_TRUE(Eventually([&] { return run.processes().empty(); }, EndedWithin))
            << testing::PrintToString(Names(run.processes())) << run.output();
        EXPECT_THAT(run.scratchFolders(), IsEmpty());
        EXPECT_THAT(run.output(), Not(HasSubstr("X11 connection broke")));
    }
}

}  // namespace
