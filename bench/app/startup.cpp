// The real program as a server: how soon it is ready, how much memory it takes, and what it costs while it waits.

#include "bench/yardstick.h"
#include "platform/code_page.h"
#include "tests/desktop.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

/// Rounds of the three starts; an odd number has a middle one.
constexpr int Rounds = 11;
constexpr int IdleSeconds = 5;

struct Started {
    std::unique_ptr<ChildProcess> process;
    double seconds;
};

void Await(ChildProcess& process, const QByteArray& text)
{
    for (QByteArray output; !output.contains(text); output += process.readAllStandardOutput()) {
        if (!process.waitForReadyRead())
            throw std::runtime_error("The program did not start");
    }
}

double Seconds(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1E9;
}

/// Until its window is up and its event loop runs.
Started StartBare(const Desktop& desktop, const QStringList& arguments = {})
{
    QElapsedTimer clock;
    clock.start();
    auto process = desktop.start(platform::pathToScreen(BuildFolder() / "bench" / "bare_window"), arguments);
    Await(*process, "ready");
    return {std::move(process), Seconds(clock)};
}

/// Until a client on the bus learns that start-up has ended.
Started StartServer(const Desktop& desktop, const Installation& program)
{
    const auto monitor = desktop.start("dbus-monitor", {"type=signal,path=/Mervalind"});
    Await(*monitor, "NameLost");
    QElapsedTimer clock;
    clock.start();
    auto process = program.start({"-s"});
    Await(*monitor, "\" 0\"");
    return {std::move(process), Seconds(clock)};
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

/// The seconds of each round's starts, and the ratios of the server's to each window's in the same round.
struct StartTimes {
    std::vector<double> server, blank, window;
    std::vector<double> ratios, textRatios;
};

void Report(const char* what, const std::vector<double>& seconds)
{
    std::cerr << what << Median(seconds) * 1E3 << " ms (" << std::ranges::min(seconds) * 1E3 << " to "
              << std::ranges::max(seconds) * 1E3 << "), ";
}

/// Whatever else runs on the machine comes and goes within seconds, so each round starts the three one after the
/// other, and the figure is the median of the rounds' ratios. The order turns from round to round, so that none of
/// them always comes first, onto caches that the one before has left cold, or always last. A first round, not
/// counted, reads the files of all three into the cache.
StartTimes MeasureStarts()
{
    const Desktop desktop;
    const Installation program(desktop);
    const std::function<double()> starts[] = {
        [&] { return StartServer(desktop, program).seconds; },
        [&] { return StartBare(desktop, {"--without-text"}).seconds; },
        [&] { return StartBare(desktop).seconds; },
    };
    for (const auto& start : starts)
        start();

    StartTimes times;
    for (int round = 0; round < Rounds; ++round) {
        double seconds[std::size(starts)];
        for (std::size_t turn = 0; turn < std::size(starts); ++turn) {
            const std::size_t which = (turn + static_cast<std::size_t>(round)) % std::size(starts);
            seconds[which] = starts[which]();
        }
        times.server.push_back(seconds[0]);
        times.blank.push_back(seconds[1]);
        times.window.push_back(seconds[2]);
        times.ratios.push_back(seconds[0] / seconds[1]);
        times.textRatios.push_back(seconds[0] / seconds[2]);
    }
    std::cerr << std::setprecision(3) << "Start as a server: ";
    Report("", times.server);
    Report("a bare window ", times.blank);
    Report("one with a word ", times.window);
    std::cerr << "ratios " << std::ranges::min(times.ratios) << " to " << std::ranges::max(times.ratios) << " and "
              << std::ranges::min(times.textRatios) << " to " << std::ranges::max(times.textRatios) << ", medians of "
              << Rounds << " rounds" << std::endl;
    return times;
}

const StartTimes& Starts()
{
    static const StartTimes times = MeasureStarts();
    return times;
}

double StartRatio()
{
    return Median(Starts().ratios);
}

double TextStartRatio()
{
    return Median(Starts().textRatios);
}

QString ProcessFile(const ChildProcess& process, const std::string& name)
{
    return QString::fromStdString(FileContents("/proc/" + std::to_string(process.processId()) + '/' + name));
}

double ResidentMegabytes(const ChildProcess& process)
{
    QThread::sleep(1);
    return QRegularExpression(R"(VmRSS:\s*(\d+))").match(ProcessFile(process, "status")).captured(1).toDouble() / 1024;
}

double ProcessorSeconds(const ChildProcess& process)
{
    return ProcessFile(process, "schedstat").section(' ', 0, 0).toDouble() / 1E9;
}

double ExtraMemory()
{
    const Desktop desktop;
    const Installation program(desktop);
    return ResidentMegabytes(*StartServer(desktop, program).process) -
           ResidentMegabytes(*StartBare(desktop, {"--without-text"}).process);
}

double IdleLoad()
{
    const Desktop desktop;
    const Installation program(desktop);
    const auto server = StartServer(desktop, program).process;
    QThread::sleep(2);
    const double before = ProcessorSeconds(*server);
    QThread::sleep(IdleSeconds);
    return (ProcessorSeconds(*server) - before) / IdleSeconds * 100;
}

// The bare window is the least that a window of the toolkit costs, which shows nothing and reads no font. The one with
// a word pays for the fonts as well, as the program's frame does, and is shown for comparison.
const Figure Start{"Start as a server, against a bare window", "times", 3, StartRatio};
const Figure TextStart{"Start as a server, against a window with a word", "times", InformationOnly, TextStartRatio};
const Figure Memory{"Memory above a bare window's", "MB", 25, ExtraMemory};
const Figure Idle{"Load while idle", "% of a core", 0.5, IdleLoad};

}  // namespace
