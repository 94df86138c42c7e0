/*
 * Runs the built program on a desktop of its own and operates it from outside. Desktop starts an X
 * server, a message bus and a window manager, and passes their addresses on to later processes
 * through its environment. Its other methods call command-line tools to find, move and photograph
 * windows and to send keys and clicks. Installation copies one edition of the program and talks to
 * it over the bus. As everything happens in other processes, results are polled with Eventually,
 * and Require throws when the wait was in vain.
 */
#include "tests/desktop.h"

#include "platform/code_page.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <stdexcept>
#include <utility>

#include <sys/prctl.h>

namespace {

// Both values are in milliseconds: a wait for a process lasts up to a minute, and conditions are
// tried about 50 times a second.
constexpr int Patience = 60'000;
constexpr int PollingInterval = 20;

void Require(bool condition, const QString& what)
{
    if (!condition)
        throw std::runtime_error("Waited in vain for " + what.toStdString());
}

QString FirstLine(ChildProcess& process)
{
    Require(Eventually([&] { return process.output().contains('\n'); }), process.program());
    return process.output().section('\n', 0, 0);
}

QStringList BusCall(const QString& method, const QStringList& arguments)
{
    QStringList line{"call",
                     "--session",
                     "--timeout=60",
                     "--dest=org.mervalind.kw47win",
                     "--object-path=/Mervalind",
                     "--method=" + method};
    // The quotes make gdbus read every argument as a string, even one that looks like a number.
    for (const QString& argument : arguments)
        line << '"' + argument + '"';
    return line;
}

}  // namespace

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // The condition is tried before the deadline is looked at, so it gets at least one chance even
    // with a limit of 0.
    for (const QDeadlineTimer deadline(limit); !condition(); QThread::msleep(PollingInterval)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    setProcessEnvironment(environment);
    // Runs in the child before the program starts. The kernel then ends the child when its parent
    // dies, so a crashed test leaves no servers behind.
    setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    start(program, arguments);
    Require(waitForStarted(Patience), program);
}

ChildProcess::~ChildProcess()
{
    terminate();
    waitForFinished(Patience);
}

bool ChildProcess::running()
{
    // QProcess learns of an exit only while it handles events; this call lets it do so without
    // waiting.
    waitForFinished(0);
    return state() == Running;
}

std::optional<int> ChildProcess::waitForExit()
{
    waitForFinished(Patience);
    // A crash or a process still running after the wait gives no value, which keeps both apart
    // from every real exit code.
    return state() == NotRunning && exitStatus() == NormalExit ? std::optional(exitCode()) : std::nullopt;
}

QString ChildProcess::output()
{
    // The short wait lets QProcess take in what has arrived. The text is collected, so each call
    // returns everything read so far and not just the latest piece.
    waitForReadyRead(1);
    return m_output += readAllStandardOutput();
}

Desktop::Desktop()
{
    const QString home = platform::pathToScreen(m_home.path());
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", home);
    environment.insert("LANG", "C.UTF-8");

    // With -displayfd the server picks a free display and prints its number to the given
    // descriptor, here standard output. A first line of 99 becomes the display :99 below.
    m_server = start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
                              QString("%1x%2x24").arg(Width).arg(Height)});
    m_bus = start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // Each process gets the environment as it is when it starts. Both addresses must therefore be
    // known before the window manager is started, and FirstLine waits until they have been
    // printed.
    environment.insert("DISPLAY", ':' + FirstLine(*m_server));
    environment.insert("DBUS_SESSION_BUS_ADDRESS", FirstLine(*m_bus));
    m_windowManager = start("openbox", {"--sm-disable", "--startup", "echo ready"});
    Require(Eventually([this] { return m_windowManager->output().contains("ready"); }), "the window manager");
}

std::unique_ptr<ChildProcess> Desktop::start(const QString& program, const QStringList& arguments) const
{
    return std::make_unique<ChildProcess>(program, arguments, environment);
}

std::optional<QByteArray> Desktop::run(const QString& program, const QStringList& arguments) const
{
    const auto tool = start(program, arguments);
    return tool->waitForExit() == 0 ? std::optional(tool->readAllStandardOutput()) : std::nullopt;
}

QStringList Desktop::windows(const QString& title) const
{
    const QString ids = run("xdotool", {"search", "--onlyvisible", "--name", title}).value_or("");
    return ids.split('\n', Qt::SkipEmptyParts);
}

QString Desktop::waitForWindow(const QString& title) const
{
    QStringList found;
    Require(Eventually([&] { return !(found = windows(title)).isEmpty(); }), "the window " + title);
    return found.last();
}

QString Desktop::waitForFocus(const QString& title) const
{
    QString focused;
    const auto hasFocus = [&] {
        // A failed call leaves an empty string, which is never among the windows found, so the
        // polling simply goes on.
        focused = run("xdotool", {"getactivewindow"}).value_or("").trimmed();
        return windows(title).contains(focused);
    };
    Require(Eventually(hasFocus), "the focus in " + title);
    return focused;
}

QRect Desktop::geometry(const QString& window) const
{
    const QString report = run("xwininfo", {"-id", window}).value_or("");
    const auto number = [&report](const QString& label) {
        // A label that is not in the report gives 0, so a window that cannot be queried has an
        // empty rectangle at the origin.
        return QRegularExpression(label + R"(:\s+(-?\d+))").match(report).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

QRect Desktop::moveWindow(const QString& window, QPoint frameTopLeft, std::optional<QSize> size) const
{
    const QRect before = geometry(window);
    // The window manager puts the inner corner where the frame's is asked for.
    if (before.topLeft() == frameTopLeft && (!size || before.size() == *size))
        return before;
    QStringList arguments{"windowmove", "--sync", window, QString::number(frameTopLeft.x()),
                          QString::number(frameTopLeft.y())};
    if (size)
        arguments << "windowsize" << "--sync" << window << QString::number(size->width())
                  << QString::number(size->height());
    run("xdotool", arguments);
    // The tool may return before the window manager has moved the frame, and the server reports the old place until
    // then.
    QRect now;
    QRect last;
    const auto settled = [&] {
        // Two equal readings in a row are needed, so that a place caught on the way is not
        // returned. The first reading is compared with an empty rectangle and cannot end the wait.
        last = std::exchange(now, geometry(window));
        return now.topLeft() != before.topLeft() && (!size || now.size() == *size) && now == last;
    };
    Require(Eventually(settled), "the window " + window + " to move");
    return now;
}

QString Desktop::property(const QString& window, const QString& name) const
{
    return run("xprop", {"-id", window, name}).value_or("");
}

void Desktop::press(const QStringList& keys) const
{
    run("xdotool", QStringList{"key", "--delay", "80"} + keys);
}

void Desktop::type(const QString& text) const
{
    run("xdotool", {"type", "--", text});
}

void Desktop::click(QPoint screenPoint, int button) const
{
    run("xdotool", {"mousemove", QString::number(screenPoint.x()), QString::number(screenPoint.y()), "click",
                    QString::number(button)});
}

std::optional<QByteArray> Desktop::clipboard(const QString& type) const
{
    return run("xclip", {"-selection", "clipboard", "-out", "-target", type});
}

QImage Desktop::screenshot() const
{
    return QImage::fromData(run("import", {"-window", "root", "png:-"}).value_or(""));
}

Installation::Installation(const Desktop& desktop, const std::string& edition) : m_desktop(desktop)
{
    for (const auto& file : std::filesystem::directory_iterator(BuildFolder() / edition)) {
        const auto extension = file.path().extension();
        // Only the program, its libraries and its help files are copied. The program is then
        // started from this folder and not from the build.
        if (extension == ".so" || extension == ".hlp" || file.path().filename() == "kw47win")
            std::filesystem::copy_file(file.path(), folder / file.path().filename());
    }
}

std::unique_ptr<ChildProcess> Installation::start(const QStringList& arguments) const
{
    return m_desktop.start(platform::pathToScreen(folder / "kw47win"), arguments);
}

std::unique_ptr<ChildProcess> Installation::startCall(const QString& method, const QStringList& arguments) const
{
    return m_desktop.start("gdbus", BusCall("org.mervalind.Dde." + method, arguments));
}

bool Installation::call(const QString& method, const QStringList& arguments) const
{
    return startCall(method, arguments)->waitForExit() == 0;
}

std::optional<QString> Installation::item(const QString& name) const
{
    const auto reply =
        m_desktop.run("gdbus", BusCall("org.freedesktop.DBus.Properties.Get", {"org.mervalind.Dde", name}));
    if (!reply)
        return std::nullopt;
    // The reply wraps the text in quotes, as in (<' 0'>,), and what lies between the first and the
    // last quote is kept: a space and a 0. Escaped tabs and line ends are turned back into the
    // characters themselves.
    return QString(*reply).section('\'', 1, -2).replace("\\t", "\t").replace("\\r", "\r").replace("\\n", "\n");
}

QString Installation::execute(const QString& command) const
{
    // The result is "failed" when the call itself does not succeed, and "ended" when it does but
    // the program no longer answers the question about its status.
    return call("Execute", {command}) ? item("DDEStatus").value_or("ended") : "failed";
}

void Installation::waitUntilReady() const
{
    // The status is compared with its leading space. As long as the program does not answer yet,
    // there is no value and the wait continues.
    Require(Eventually([this] { return item("DDEStatus") == " 0"; }), "the end of start-up");
}
