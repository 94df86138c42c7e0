// The real program as a server: how soon it is ready, how much memory it takes, and what it costs while it waits.

#include "bench/yardstick.h"
#include "platform/code_page.h"
#include "tests/desktop.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int Starts = 9;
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

Started StartBare(const Desktop& desktop)
{
    QElapsedTimer clock;
    clock.start();
    auto process = desktop.start(platform::pathToScreen(BuildFolder() / "bench" / "bare_window"));
    Await(*process, "ready");
    return {std::move(process), Seconds(clock)};
}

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

double StartRatio()
{
    const Desktop desktop;
    const Installation program(desktop);
    double bare = 1E9;
    double server = 1E9;
    for (int start = 0; start < Starts; ++start) {
        bare = std::min(bare, StartBare(desktop).seconds);
        server = std::min(server, StartServer(desktop, program).seconds);
    }
    return server / bare;
}

double ExtraMemory()
{
    const Desktop desktop;
    const Installation program(desktop);
    return ResidentMegabytes(*StartServer(desktop, program).process) - ResidentMegabytes(*StartBare(desktop).process);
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

const Figure Start{"Start as a server, against a bare window", "times", 3, StartRatio};
const Figure Memory{"Memory above a bare window's", "MB", 25, ExtraMemory};
const Figure Idle{"Load while idle", "% of a core", 0.5, IdleLoad};

}  // namespace
