#include "platform/clock.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// These tests would run for an hour, and be ended as hanging, if what they wait for did not cut the wait short.

TEST(Wait, SleepsUntilASerialByteArrives)
{
    int instrument = -1;
    int port = -1;
    termios raw{};
    cfmakeraw(&raw);
    ASSERT_EQ(openpty(&instrument, &port, nullptr, &raw, nullptr), 0);
    runPendingEvents();

    std::atomic<bool> sent = false;
    const std::jthread sender([&] {
        std::this_thread::sleep_for(100ms);
        sent = true;
        EXPECT_EQ(write(instrument, "0", 1), 1);
    });
    int wakings = 0;
    for (; !sent; ++wakings)
        waitForEvent(1h, port);
    EXPECT_LT(wakings, 5);
    close(instrument);
    close(port);
}

TEST(Wait, PausesAndTimersFollowTheClockSpeed)
{
    Clock::setSpeed(100'000);
    bool fired = false;
    Timer timer([&] { fired = true; });
    timer.startOnce(1h);
    const auto start = Clock::now();
    while (!fired)
        waitForEvent(24h);
    pause(1h);
    EXPECT_GE(Clock::now() - start, 119min);
    Clock::setSpeed(1);
}

}  // namespace
