#include "platform/termination.h"

#include "platform/safe_file.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

using RealClock = std::chrono::steady_clock;

constexpr int Requests[] = {SIGTERM, SIGINT, SIGHUP};

/// The self-pipe: the signal handler writes a byte, the event loop reads it.
int PipeEnds[2] = {-1, -1};
std::atomic<int> FirstSignal{0};
/// Whether the program itself began the end, so that no signal can be a second request.
std::atomic<bool> BegunInside{false};
std::atomic<RealClock::rep> Deadline{RealClock::time_point::max().time_since_epoch().count()};
std::function<void()> Handler;
std::unique_ptr<QSocketNotifier> Notifier;

/// What a shell reports for a process that a signal has ended. A save that the end cuts short leaves no file beside
/// its target.
[[noreturn]] void endAtOnce(int signal)
{
    removeUnfinishedReplacements();
    ::_exit(128 + signal);
}

/// Starts the end, unless one is under way; false then. Only what is safe in a signal handler: an atomic, `write` and
/// `alarm`.
bool beginEnd(int signal)
{
    int none = 0;
    if (!FirstSignal.compare_exchange_strong(none, signal))
        return false;
    const int savedErrno = errno;
    Deadline = (RealClock::now() + TerminationGrace).time_since_epoch().count();  // clock_gettime is safe here
    // The alarm ends the process even where the event loop never runs again, say in a write that blocks.
    ::alarm(static_cast<unsigned>(std::chrono::ceil<std::chrono::seconds>(TerminationGrace).count()));
    const char wake = 1;
    [[maybe_unused]] const auto written = ::write(PipeEnds[1], &wake, 1);
    errno = savedErrno;
    return true;
}

/// Whether a signal that comes during an end is a request of its own. Until the first signal has stored the deadline,
/// the deadline reads as far away, and a signal that interrupts it counts as part of it.
bool isSecondRequest()
{
    if (BegunInside.load())
        return false;
    const auto begun = RealClock::time_point(RealClock::duration(Deadline.load())) - TerminationGrace;
    return RealClock::now() - begun >= SameRequestSpan;
}

void onRequest(int signal)
{
    if (!beginEnd(signal) && isSecondRequest())
        endAtOnce(signal);
}

void onAlarm(int /*signal*/)
{
    endAtOnce(FirstSignal.load());
}

void install(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

void onWake()
{
    char bytes[8];
    while (::read(PipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (!Handler)
        return;
    Notifier->setEnabled(false);
    const auto handler = std::exchange(Handler, nullptr);
    handler();
}

}  // namespace

void catchTermination(std::function<void()> handler)
{
    if (Notifier || ::pipe2(PipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    Handler = std::move(handler);
    Notifier = std::make_unique<QSocketNotifier>(PipeEnds[0], QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, onWake);
    install(SIGALRM, onAlarm);
    for (const int signal : Requests)
        install(signal, onRequest);
}

void requestTermination()
{
    // Marked before the end begins, for a signal that follows at once.
    const bool first = !terminationRequested();
    if (first)
        BegunInside = true;
    if (!beginEnd(SIGTERM) && first)
        BegunInside = false;  // a signal came in between, and began the end itself
}

bool terminationRequested()
{
    return FirstSignal.load() != 0;
}

RealClock::duration terminationTimeLeft()
{
    return RealClock::time_point(RealClock::duration(Deadline.load())) - RealClock::now();
}

void traceEnd(std::string_view step)
{
    static const bool tracing = std::getenv("KW47_TRACE_END") != nullptr;
    if (!tracing || !terminationRequested())
        return;
    const auto since = std::chrono::floor<std::chrono::milliseconds>(TerminationGrace - terminationTimeLeft());
    std::cerr << "end, " + std::to_string(since.count()) + " ms: " + std::string(step) + '\n' << std::flush;
}

}  // namespace platform
