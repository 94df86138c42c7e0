// The one clock behind all pauses and time-outs, and waiting while events run.
#pragma once

#include <QDateTime>
#include <QTimer>

#include <chrono>
#include <functional>

namespace platform {

using Milliseconds = std::chrono::milliseconds;

/// A steady clock that tests can speed up or put forward.
class Clock {
public:
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;

    static time_point now();

    /// The local date and time of day. It gains whatever a test has made the clock gain.
    static QDateTime localTime();

    /// From now on the clock runs `factor` times as fast as real time. Time-outs shrink as well as pauses.
    static void setSpeed(double factor);

    /// Skips ahead. Running timers do not notice.
    static void advance(duration skipped);

    /// How long `span` of this clock really takes, rounded up.
    static Milliseconds realTime(duration span);
};

/// Calls its handler from the event loop, by the time of `Clock`. It does not fire again while the handler runs.
class Timer {
public:
    explicit Timer(std::function<void()> handler);

    void startOnce(Milliseconds delay);
    void startRepeating(Milliseconds interval);
    void stop() { m_timer.stop(); }
    bool running() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

/// Handles the events that are waiting. Never blocks.
void runPendingEvents();

/// Sleeps until an event has been handled, a timer has fired, the file `descriptor` (if given) has something to read,
/// or `longest` has passed. Call it in a loop that tests what is waited for.
void waitForEvent(Clock::duration longest, int descriptor = -1);

/// Lets `span` pass while events run.
void pause(Clock::duration span);

}  // namespace platform
