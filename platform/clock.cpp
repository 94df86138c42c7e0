/*
 * Clock time is real steady time plus a lead, which changes while the speed is not 1 and when time
 * is skipped. Qt runs timers and waits in real time, so their spans are converted by `realTime` as
 * they start, and a later change of speed leaves them alone.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <optional>

namespace platform {
namespace {

using RealClock = std::chrono::steady_clock;

/// How far the clock is ahead of real time. In the program itself it never is.
struct Lead {
    double speed = 1;
    RealClock::time_point since;
    Clock::duration atThatTime{};

    Clock::duration at(RealClock::time_point real) const
    {
        // Only the gain over real time counts: at speed 3, two real seconds add 4 s.
        return atThatTime + std::chrono::duration_cast<Clock::duration>((real - since) * (speed - 1));
    }
} lead;

}  // namespace

Clock::time_point Clock::now()
{
    const auto real = RealClock::now();
    return time_point(real.time_since_epoch() + lead.at(real));
}

QDateTime Clock::localTime()
{
    return QDateTime::currentDateTime().addMSecs(std::chrono::floor<Milliseconds>(lead.at(RealClock::now())).count());
}

void Clock::setSpeed(double factor)
{
    const auto real = RealClock::now();
    // The lead so far is worked out with the old speed and becomes the new start, so the clock
    // does not jump.
    lead = {factor, real, lead.at(real)};
}

void Clock::advance(duration skipped)
{
    lead.atThatTime += skipped;
}

Milliseconds Clock::realTime(duration span)
{
    constexpr Milliseconds LongestTimer{std::numeric_limits<int>::max()};
    // Rounding up keeps a wait from ending early: 10.2 ms at speed 2 becomes 6 ms. A negative span
    // gives 0.
    return std::clamp(std::chrono::ceil<Milliseconds>(span / lead.speed), Milliseconds{0}, LongestTimer);
}

Timer::Timer(std::function<void()> handler)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.callOnTimeout(std::move(handler));
}

void Timer::startOnce(Milliseconds delay)
{
    m_timer.setSingleShot(true);
    m_timer.start(Clock::realTime(delay));
}

void Timer::startRepeating(Milliseconds interval)
{
    m_timer.setSingleShot(false);
    m_timer.start(Clock::realTime(interval));
}

void runPendingEvents()
{
    QCoreApplication::processEvents();
}

void waitForEvent(Clock::duration longest, int descriptor)
{
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.setSingleShot(true);
    // Bounds the wait below, which would otherwise block until some other event came.
    alarm.start(Clock::realTime(longest));

    std::optional<QSocketNotifier> input;
    if (descriptor >= 0) {
        input.emplace(descriptor, QSocketNotifier::Read);
        // An event handled meanwhile may open a dialog, whose loop would spin on the unread bytes.
        QObject::connect(&*input, &QSocketNotifier::activated, [&] { input->setEnabled(false); });
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void pause(Clock::duration span)
{
    const auto end = Clock::now() + span;
    // Any event can end a wait early, so the remainder is measured anew.
    for (auto now = Clock::now(); now < end; now = Clock::now())
        waitForEvent(end - now);
}

}  // namespace platform
