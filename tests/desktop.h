// A desktop of a test's own, and the real program on it. Everything is ended with the object, or with the test's
// process.
#pragma once

#include "tests/basics.h"

#include <QProcess>
#include <QRect>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

/// Polls until `condition` holds. False when `limit` has passed.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition,
                              std::chrono::milliseconds limit = std::chrono::seconds(60));

class ChildProcess : public QProcess {
public:
    ChildProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);
    ~ChildProcess() override;

    bool running();
    /// The exit status; nothing after a crash, or when the process does not end within a minute.
    std::optional<int> waitForExit();
    /// All that it has written so far.
    QString output();

private:
    QByteArray m_output;
};

/// An X server with a window manager, and a session bus.
class Desktop {
public:
    static constexpr int Width = 1400;
    static constexpr int Height = 900;

    Desktop();

    /// Of the processes that are started from now on.
    QProcessEnvironment environment;

    std::unique_ptr<ChildProcess> start(const QString& program, const QStringList& arguments = {}) const;
    /// Runs a tool to its end. Its output; nothing when it fails.
    std::optional<QByteArray> run(const QString& program, const QStringList& arguments) const;

    /// The ids of the mapped windows whose title matches a regular expression.
    QStringList windows(const QString& title) const;
    /// Throws when no such window appears.
    QString waitForWindow(const QString& title) const;
    /// Waits until the keyboard focus is in such a window.
    QString waitForFocus(const QString& title) const;
    /// The inner area on the screen.
    QRect geometry(const QString& window) const;
    /// Has the window manager put the window's frame at `frameTopLeft`, and give it the inner `size` if one is given.
    /// Returns the inner area once the window has left its place and holds still, or at once when it is there already.
    /// Throws when it does not move.
    QRect moveWindow(const QString& window, QPoint frameTopLeft, std::optional<QSize> size = {}) const;
    QString property(const QString& window, const QString& name) const;

    /// As xdotool names them: "ctrl+o", "Escape".
    void press(const QStringList& keys) const;
    void type(const QString& text) const;
    void click(QPoint screenPoint, int button = 1) const;

    /// Nothing when the clipboard does not offer the type.
    std::optional<QByteArray> clipboard(const QString& type = "UTF8_STRING") const;
    QImage screenshot() const;

private:
    ScratchFolder m_home;
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<ChildProcess> m_bus;
    std::unique_ptr<ChildProcess> m_windowManager;
};

/// A copy of an edition's program folder, and what another program sees of it when it runs.
class Installation {
public:
    explicit Installation(const Desktop& desktop, const std::string& edition = "enu");

    const ScratchFolder folder;

    std::filesystem::path settingsFile() const { return folder / "KW47WIN.INI"; }

    std::unique_ptr<ChildProcess> start(const QStringList& arguments = {}) const;

    /// Calls a method of the bus interface. False when the call fails.
    bool call(const QString& method, const QStringList& arguments = {}) const;
    /// The same without waiting: the client ends when it has the reply.
    std::unique_ptr<ChildProcess> startCall(const QString& method, const QStringList& arguments) const;
    /// A property of the bus interface; nothing while the program is not on the bus.
    std::optional<QString> item(const QString& name) const;
    /// Runs a command and returns the status that it leaves.
    QString execute(const QString& command) const;
    /// Throws when start-up does not end.
    void waitUntilReady() const;

private:
    const Desktop& m_desktop;
};
