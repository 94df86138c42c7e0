// The program as a user has it, shown and connected to an instrument, and what it costs while nobody uses it.
#include "bench/yardstick.h"
#include "platform/code_page.h"
#include "tests/desktop.h"
#include "tools/simulator/simulator.h"

#include <QDir>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int SettlingSeconds = 3;
constexpr int IdleSeconds = 60;  // the housekeeping tick and the other wake-ups are short; a long window averages them

/// Of every thread of the process: the program's own and those of the toolkit.
double ProcessorSeconds(const ChildProcess& process)
{
    const QString tasks = "/proc/" + QString::number(process.processId()) + "/task";
    double seconds = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto stat = FileContents((tasks + '/' + task + "/schedstat").toStdString());
        seconds += QString::fromStdString(stat).section(' ', 0, 0).toDouble() / 1E9;
    }
    return seconds;
}

/// The share of a core that the program takes while nothing happens, in per cent.
double LoadOver(const ChildProcess& process)
{
    QThread::sleep(SettlingSeconds);
    const double before = ProcessorSeconds(process);
    QThread::sleep(IdleSeconds);
    return (ProcessorSeconds(process) - before) / IdleSeconds * 100;
}

class ConnectedProgram {
public:
    ConnectedProgram() : m_instrument({.model = "557C"}), m_program(m_desktop)
    {
        m_desktop.environment.insert("KW47_COM99", platform::pathToScreen(m_instrument.port()));
        WriteFile(m_program.settingsFile(), "[Instrument]\nConnected=1\nComPort=COM99\nBaudRate=38400\n");
        m_process = m_program.start();
        m_program.waitUntilReady();
        awaitIdle();
        if (m_instrument.state().baud != 38400)
            throw std::runtime_error("The program did not connect");
    }

    /// Reads the instrument's waveforms into a window, as Instrument > Waveforms does.
    void openWaveformWindow()
    {
        m_desktop.waitForFocus("^Mervalind");
        m_desktop.press({"ctrl+w"});
        m_desktop.waitForFocus("Select Waveforms");
        m_desktop.press({"Return"});
        awaitIdle();
        const auto heard = m_instrument.commands();
        if (std::ranges::none_of(heard, [](const std::string& command) { return command.starts_with("QW"); }))
            throw std::runtime_error("No waveform was read");
    }

    const ChildProcess& process() const { return *m_process; }

private:
    /// Commands of other programs are turned away while one of the user's runs.
    void awaitIdle() const
    {
        if (!Eventually([this] { return m_program.execute("Connect") == " 0"; }))
            throw std::runtime_error("The program did not become idle");
    }

    simulator::Simulator m_instrument;
    Desktop m_desktop;
    Installation m_program;
    std::unique_ptr<ChildProcess> m_process;
};

double ShownAndConnected()
{
    const ConnectedProgram program;
    return LoadOver(program.process());
}

double WithWaveformWindow()
{
    ConnectedProgram program;
    program.openWaveformWindow();
    return LoadOver(program.process());
}

const Figure Connected{"Load while idle, shown and connected", "% of a core", 0.5, ShownAndConnected};
const Figure Waveform{"Load while idle, with a waveform window", "% of a core", 0.5, WithWaveformWindow};

}  // namespace
